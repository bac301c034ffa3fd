#pragma once
// The furniture layout editor (room_beveragesShop_0_layout): the shop's floor grid, the
// tables and chairs standing on it, a piece in hand, and the furniture shop bar along the
// bottom of the screen.
//
// One floor model: the editor owns the ShopFloor; every obj_layout_furniture mirrors one of
// its pieces by key and keeps no maps of its own. Ghosts hold a candidate piece that the
// floor checks; placing hands it to the floor and makes the piece's instance.
//
// Editor states (StateMachine):
//   activation  the bar is up and takes the verbs and the mouse: tabs, paging, buying
//               ("Ing_Add"), taking a piece into hand ("Interact", a click)
//   moveIn      the bar slides away over 0.5 s, then hide
//   hide        floor editing: pieces may be lifted, the piece in hand placed; with a pad
//               or touch a cursor cell moves over the grid
//   moveOut     the bar comes back over 0.5 s, then activation
// "Ing_Clear" drops any ghost and toggles bar and floor; "Back" with no ghost writes the
// layout record and the comfort value and travels to the preparation room.
//
// Furniture whose picture or shape sprite is missing is left off the floor and the bar (one
// debug line each); its record entries are written back as they were and its stock is kept.
//
// Pieces lifted off the floor go back to stock whole (inventory_return): a piece is never
// lost because buying had filled its stack. A confirmed placement is checked again when its
// alarm runs and dropped if it no longer passes; a ghost takes no input in the frame it is
// made, so the press that made it does not also confirm or cancel it.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/object.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/state/typed_state_machine.hpp"
#include "game/shop/layout/shop_floor.hpp"

namespace fw::game {

class obj_layout_beveragesShop;

// The editor of the room (nullptr elsewhere).
obj_layout_beveragesShop* layoutEditor();

// --- the floor's pieces and the ghosts -------------------------------------------------------

class obj_layout_furniture : public Instance {
  FW_OBJECT(obj_layout_furniture, Instance)
 public:
  FW_FIELD(std::string, furnitureID);
  FW_FIELD(std::string, furnitureType);
  FW_FIELD(double, direction, 0);
  FW_FIELD(double, grid_x, 0);
  FW_FIELD(double, grid_y, 0);
  FW_FIELD(double, width, 1);
  FW_FIELD(double, height, 1);
  FW_FIELD(bool, activation, false);
  FW_FIELD(bool, hover, false);
  FW_FIELD(int, pieceKey, kNoPiece);

  void step() override;
  void endStep() override;
  void draw() override;
  void destroyEvent() override;

  // Takes the picture and the shape of the floor's piece `pieceKey`.
  void init_function();
  // Lifts the piece into a lifting ghost; a table takes its chairs back to stock.
  void furniture_pickup();
  // Leaves the floor without going back to stock (the chairs of a lifted table are already
  // counted by the floor).
  bool returned = false;
};

class obj_layout_furniture_hover : public Instance {
  FW_OBJECT(obj_layout_furniture_hover, Instance)
 public:
  FW_FIELD(std::string, furnitureID);
  FW_FIELD(std::string, furnitureType);
  FW_FIELD(double, direction, 0);
  FW_FIELD(double, grid_x, -1);
  FW_FIELD(double, grid_y, -1);
  FW_FIELD(double, width, 1);
  FW_FIELD(double, height, 1);
  FW_FIELD(bool, placeable, false);
  FW_FIELD(bool, adsorb, false);
  FW_FIELD(bool, init, false);

  void create() override;
  void step() override;
  void draw() override;
  void alarmEvent(int n) override;

  // Reads the row for furnitureID and direction; every covered cell marked failing.
  void init_function();
  // The candidate piece at grid_x, grid_y, with its cell marks from the last check.
  const FloorPiece& candidate() const { return piece_; }
  virtual bool lifting() const { return false; }
  // Snaps to the pointer at room point (mx, my), or to the cursor cell (gx, gy), and checks.
  void snapMouse(double mx, double my);
  void snapCursor(int gx, int gy);

 protected:
  FloorPiece piece_;
  long bornFrame_ = -1;
  void offGrid();
  void runCheck();
  void turn(int delta);
  void place();
};

// A piece lifted off the floor: placing puts it down once and the ghost goes.
class obj_layout_furniture_hover_single : public obj_layout_furniture_hover {
  FW_OBJECT(obj_layout_furniture_hover_single, obj_layout_furniture_hover)
 public:
  bool lifting() const override { return true; }
};

// Outlines the piece under the pointer: a piece hands over its picture while hovered.
class obj_layout_drawOutline : public Instance {
  FW_OBJECT(obj_layout_drawOutline, Instance)
 public:
  FW_FIELD(int, sprite, -4);
  FW_FIELD(double, index, 0);
  FW_FIELD(double, xx, 0);
  FW_FIELD(double, yy, 0);
  void create() override { depth = -100000; }
  void beginStep() override { sprite = -4; }
  void draw() override;
};

// --- the shop bar ----------------------------------------------------------------------------

class obj_layout_beveragesShop_button : public Instance {
  FW_OBJECT(obj_layout_beveragesShop_button, Instance)
 public:
  FW_FIELD(int, index, 0);
  FW_FIELD(std::string, furnitureID);
  FW_FIELD(int, spriteShown, -4);
  FW_FIELD(double, count, 0);
  FW_FIELD(double, price, 0);
  FW_FIELD(double, priceColor, 0);
  FW_FIELD(bool, unlock, false);
  FW_FIELD(std::string, text);
  FW_FIELD(bool, selected, false);
  FW_FIELD(bool, confirm, false);
  FW_FIELD(bool, hover, false);

  void step() override;
  void draw() override {}
  void init_function();
  void hover_function();
  void click_function();
  void draw_function();
};

class obj_layout_beveragesShop_tagButton : public Instance {
  FW_OBJECT(obj_layout_beveragesShop_tagButton, Instance)
 public:
  FW_FIELD(int, index, 0);
  void step() override;
  void draw() override {}
  void init_function();
  void click_function();
  void draw_function();
};

class obj_layout_beveragesShop_leftArrow : public Instance {
  FW_OBJECT(obj_layout_beveragesShop_leftArrow, Instance)
 public:
  FW_FIELD(bool, hover, false);
  void step() override;
  void draw() override {}
  virtual void click_function();
  void draw_function();
};

class obj_layout_beveragesShop_rightArrow : public obj_layout_beveragesShop_leftArrow {
  FW_OBJECT(obj_layout_beveragesShop_rightArrow, obj_layout_beveragesShop_leftArrow)
 public:
  void click_function() override;
};

// --- the editor ------------------------------------------------------------------------------

enum class LayoutState { hide, moveOut, activation, moveIn };
inline constexpr std::array<std::string_view, 4> kLayoutStateNames{"hide", "moveOut", "activation", "moveIn"};

// The key hints of a state, right to left, as text key then glyph sprite name for the input
// source in use (a pad of a family without its own glyphs shows the PlayStation ones).
std::vector<std::string_view> layoutHintRow(LayoutState s, bool ghost);

class obj_layout_beveragesShop : public Instance {
  FW_OBJECT(obj_layout_beveragesShop, Instance)
 public:
  FW_FIELD(double, comfortValue, 0);
  FW_FIELD(double, comfortValueScale, 0);
  FW_FIELD(int, selected_grid_x, 0);
  FW_FIELD(int, selected_grid_y, 0);
  FW_FIELD(InstanceId, selected_furniture);
  FW_FIELD(bool, activation, false);
  FW_FIELD(double, pos, 1);
  FW_FIELD(double, moveTime, 0.5);
  FW_FIELD(double, posSpd, 1.0 / 30);
  FW_FIELD(double, UIX, 0);
  FW_FIELD(double, UIY, 0);
  FW_FIELD(bool, init, false);
  FW_FIELD(int, selected_tag, 0);
  FW_FIELD(int, buttonIndexOffset, 0);
  FW_FIELD(int, selected_button, 0);
  FW_FIELD(int, UIButtonCount, 6);
  FW_FIELD(int, UITagCount, 2);
  TypedStateMachine<LayoutState> StateMachine{kLayoutStateNames};

  // The bar's lists: furniture ids by category, the tabs, the cards by position.
  std::vector<std::string> FurnitureList_0, FurnitureList_1;
  std::vector<InstanceId> buttonList_tag, buttonList;

  obj_layout_beveragesShop();
  void create() override;
  void step() override;
  void draw() override;
  void drawGui() override;
  void roomEnd() override;
  const fw::StateMachine* stateMachine() const override { return &StateMachine.machine(); }

  ShopFloor& floor() { return floor_; }
  const std::vector<std::string>& selectedList() const { return selected_tag == 0 ? FurnitureList_0 : FurnitureList_1; }
  // Mirrors the floor's comfort into comfortValue and the bar's fill.
  void syncComfort();
  // A ghost of either kind exists.
  bool ghostExists() const;
  // Builds the cards for the selected list and buttonIndexOffset.
  void layout_button_init();
  void selectCard(int i);
  void refreshCards();
  obj_layout_beveragesShop_button* card(int i) const;
  // "Ing_Add" on the selected card.
  void buy();
  // The bar's widgets at their anchors for the current UIY.
  void placeWidgets();
  // Writes the record and the comfort, then travels to the preparation room.
  void leave();
  // The keyboard-and-mouse source is in use (also before any input): no cursor cell.
  static bool keyboardMouse();

 private:
  void stepActivation();
  void stepHide();
  void stepSlide(double dir);
  void setPiecesActive(bool on);
  void drawBar();
  void drawComfort();
  void drawHints(LayoutState s);
  void pageRight();
  void pageLeft();
  ShopFloor floor_;
  std::vector<Value> keptOut_;  // record entries whose furniture has no art, kept as they were
};

}  // namespace fw::game
