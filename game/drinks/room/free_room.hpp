#pragma once
// The free drink-making room: the player builds a drink from their own ingredients and a
// story scene judges it.
//
// The shelf (free_shelf.cpp). Ten shelf blocks (two rows of five), six selection slots on the
// counter and the cup share one 7 x 4 grid of cells:
//   (0..4, 0..1)  shelf block i is cell (i mod 5, i div 5)
//   (0..5, 3)     slot i is cell (i, 3)
//   (6, 3)        the cup (tile grid only; emptied while the station is open)
// drinksGlobal.button_ingredient_free holds each cell's tile (or the cup), button_block_free
// each cell's block. Tiles move between blocks by drag and drop or by the direction keys and
// Interact; while the station is open the slot tile chosen last is what pours.
//
// The station (free_station.cpp), obj_bartending_makeStation_free (StateMachine_makeStation):
//   hide        nothing drawn; shelf and cup usable; the cup opens it -> moveOut
//   moveOut     back, complete and reset buttons, rim and walls made; slides in over 0.3 s
//   activation  pouring on; back, or a finished 60-unit hold on complete (liquid total of
//               500 or more), -> moveIn; the hold judges the drink in that step
//   moveIn      slides out, tears down, empties the cup -> hide; a finished hold then
//               travels to the shop's cutscene room
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "engine/runtime/object.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/state/typed_state_machine.hpp"
#include "game/drinks/room/menu.hpp"
#include "game/drinks/sim/par_cupWall.hpp"

namespace fw::game {

inline constexpr int kFreeCols = 7, kFreeRows = 4, kFreeSlots = 6, kFreeBlocks = 10;
inline constexpr int kFreeCupX = 6, kFreeCupY = 3;
inline constexpr double kFreeCompleteTotal = 500;  // liquid drops needed to finish

struct FreeCell {
  int x = -1, y = -1;
  friend bool operator==(FreeCell, FreeCell) = default;
};

// The grids' cells; out-of-range cells read as none and ignore writes.
InstanceId freeTileAt(int x, int y);
void setFreeTile(int x, int y, InstanceId id);
InstanceId freeBlockAt(int x, int y);
void setFreeBlock(int x, int y, InstanceId id);
// Both grids sized and emptied (the shelf controller's create) or dropped (its clean-up).
void freeGridsReset();
void freeGridsFree();

enum class FreeMove { right, left, down, up };
// Where a direction move from `from` ((-1, -1) for nothing selected) lands, given which
// cells are occupied; none when no cell is. Right reads along the row and continues on the
// next row down from the start column (Left mirrors it upwards); Down takes the next row
// holding anything, read from the current column rightwards (Up mirrors it, leftwards).
std::optional<FreeCell> freeScan(FreeMove move, FreeCell from, const std::function<bool(int, int)>& occupied);

// The liquid total: the part counts of every "Liquid" row of the ingredient table.
double softbody_get_count();

class obj_bartending_makeStation_free;
class obj_bartending_free_ingredient;
obj_bartending_makeStation_free* freeStation();
obj_bartending_free_ingredient* freeShelf();
// The station is in "activation" (pouring possible).
bool freeStationPouring();

// --- the shelf ---------------------------------------------------------------------------------

class obj_bartending_free_ingredient : public Instance {
  FW_OBJECT(obj_bartending_free_ingredient, Instance)
 public:
  FW_FIELD(double, width_block, 24);
  FW_FIELD(double, height_block, 40);
  FW_FIELD(double, shelve_x, 192);
  FW_FIELD(double, shelve_y, 44);
  FW_FIELD(double, shelve_x_interval, 4);
  FW_FIELD(double, shelve_y_interval, 9);
  FW_FIELD(double, selectRegion_x, 175);
  FW_FIELD(double, selectRegion_y, 160);
  FW_FIELD(double, selectRegion_x_interval, 2);
  FW_FIELD(int, select_index_x, -1);
  FW_FIELD(int, select_index_y, -1);
  FW_FIELD(bool, active, true);
  FW_FIELD(bool, init, false);
  FW_FIELD(bool, guideUI_1, false);

  void create() override;
  void step() override;
  void draw() override {}
  void roomEnd() override;
  void cleanUp() override;

  // Every tile and the cup deselected.
  static void deselectAll();
  void clearSelection() { select_index_x = select_index_y = -1; }
  // A direction move and the Interact release, as the keys run them.
  void move(FreeMove m);
  void interact();

 private:
  void buildShelf();
};

class obj_bartending_ingredient_shelveRegion : public Instance {
  FW_OBJECT(obj_bartending_ingredient_shelveRegion, Instance)
 public:
  FW_FIELD(int, grid_x, 0);
  FW_FIELD(int, grid_y, 0);
  FW_FIELD(InstanceId, button);
  void create() override;
  void draw() override {}
};

class obj_bartending_ingredient_selectRegion : public Instance {
  FW_OBJECT(obj_bartending_ingredient_selectRegion, Instance)
 public:
  FW_FIELD(int, grid_x, 0);
  FW_FIELD(int, grid_y, 3);
  FW_FIELD(InstanceId, button);
  void create() override;
  void draw() override {}
};

class obj_button_ingredient_free : public Instance {
  FW_OBJECT(obj_button_ingredient_free, Instance)
 public:
  FW_FIELD(std::string, ingredientID, "");
  FW_FIELD(std::string, ingredientType, "");
  FW_FIELD(int, sprite, -4);
  FW_FIELD(std::string, name, "");
  FW_FIELD(double, width, 0);
  FW_FIELD(double, height, 0);
  FW_FIELD(InstanceId, block);
  FW_FIELD(int, grid_x, 0);
  FW_FIELD(int, grid_y, 0);
  FW_FIELD(bool, selected_drag, false);
  FW_FIELD(bool, selected, false);
  FW_FIELD(bool, hover, false);
  FW_FIELD(bool, drag, false);
  FW_FIELD(bool, activation, true);

  void create() override;
  void step() override;
  void draw() override {}
  void drawGui() override;

  void init_function();
  void click_function();
  // Stands the tile on `blockId` (a shelf block or a slot): its place, cell, slot flag and
  // the block's and the grid's records. The old cell is not touched.
  void standOn(InstanceId blockId);
  // The drop of a drag at the cursor (room pixels), by the drop table.
  void drop(double mx, double my);
};

class obj_buttonCup_free : public Instance {
  FW_OBJECT(obj_buttonCup_free, Instance)
 public:
  FW_FIELD(bool, activation, true);
  FW_FIELD(bool, selected, false);
  FW_FIELD(int, outlineWidth, 0);
  FW_FIELD(bool, hover, false);
  void create() override;
  void step() override;
  void draw() override;
  void open();  // the make station opens around the cup
};

// --- the station ---------------------------------------------------------------------------------

class obj_bartending_makeStation_free : public Instance, public CupHolder {
  FW_OBJECT(obj_bartending_makeStation_free, Instance)
 public:
  static constexpr double kXIn = -640, kXOut = 0;
  FW_FIELD(double, makeStationX, kXIn);
  FW_FIELD(double, makeStationY, 0);
  FW_FIELD(double, makeStationWidth, 640);
  FW_FIELD(double, makeStationHeight, 720);
  FW_FIELD(double, cupX, -320);
  FW_FIELD(double, cupY, 360);
  FW_FIELD(InstanceId, cup_top);
  FW_FIELD(InstanceId, button_back);
  FW_FIELD(InstanceId, button_complete);
  FW_FIELD(InstanceId, button_resetting);
  FW_FIELD(double, pos, 0);
  FW_FIELD(double, moveTime, 0.3);
  FW_FIELD(double, posSpd, 1.0 / 18);
  TypedStateMachine<PanelState> StateMachine_makeStation{kPanelStateNames};

  obj_bartending_makeStation_free();
  double cupCentreX() const override { return cupX; }
  double cupCentreY() const override { return cupY; }
  InstanceId cupRim() const override { return cup_top; }
  void create() override;
  void step() override;
  void draw() override {}
  void drawGui() override;
  const StateMachine* stateMachine() const override { return &StateMachine_makeStation.machine(); }
  const StateMachine* stateMachineNamed(std::string_view v) const override {
    return v == "StateMachine_makeStation" ? &StateMachine_makeStation.machine() : nullptr;
  }

 private:
  void enterMoveOut();
  void enterActivation();
  void leaveActivation();
  void enterMoveIn();
  void finishMoveIn();
  void leaveSlide();
  void slide(double dir);
  void drawHints(bool open);
};

class obj_button_complete_bartending_makeStation_free : public Instance {
  FW_OBJECT(obj_button_complete_bartending_makeStation_free, Instance)
 public:
  FW_FIELD(bool, activation, false);
  FW_FIELD(bool, hover, false);
  FW_FIELD(bool, complete, false);
  FW_FIELD(bool, selected, false);
  FW_FIELD(double, timer_complete, 0);
  void create() override;
  void step() override;
  void draw() override {}
  void drawGui() override;
  void destroyEvent() override;
};

class obj_button_resetting_bartending_makeStation_free : public Instance {
  FW_OBJECT(obj_button_resetting_bartending_makeStation_free, Instance)
 public:
  FW_FIELD(bool, activation, false);
  FW_FIELD(bool, hover, false);
  void create() override;
  void step() override;
  void draw() override {}
  void drawGui() override;
};

class obj_button_back_bartending_makeStation_free : public Instance {
  FW_OBJECT(obj_button_back_bartending_makeStation_free, Instance)
 public:
  FW_FIELD(bool, activation, false);
  FW_FIELD(bool, hover, false);
  void create() override;
  void step() override;
  void draw() override {}
  void drawGui() override;
};

}  // namespace fw::game
