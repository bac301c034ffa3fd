#pragma once
// The recipe room's make station: a 640 x 720 panel on the left of the interface holding
// the cup, with a shelf of the recipe's ingredients along the bottom right, the condition
// board above it and a back button in its top right corner.
//
// obj_bartending_makeStation states (StateMachine_makeStation):
//   hide        draws nothing
//   moveOut     back button, shelf, board, rim and cup walls made; the station slides in
//               over 0.3 s, then the board out from under it over 0.3 s; -> activation
//   activation  controls and the pour on; Left/Right choose along the shelf (wrapping)
//   moveIn      the board back first, then the station; everything torn down and the cup
//               emptied; -> hide
//
// The condition board, its lines and its reset and complete buttons are in notice.hpp.
#include <array>
#include <string>
#include <vector>

#include "engine/runtime/object.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/state/typed_state_machine.hpp"
#include "game/drinks/room/menu.hpp"
#include "game/drinks/sim/par_cupWall.hpp"
#include "game/ui/widgets/par_button.hpp"

namespace fw::game {

inline constexpr int kShelfPlaces = 6;

class obj_bartending_makeStation : public Instance, public CupHolder {
  FW_OBJECT(obj_bartending_makeStation, Instance)
 public:
  static constexpr double kXIn = -640, kXOut = 0;
  FW_FIELD(double, makeStationX, kXIn);
  FW_FIELD(double, makeStationY, 0);
  FW_FIELD(double, makeStationWidth, 640);
  FW_FIELD(double, makeStationHeight, 720);
  FW_FIELD(double, cupX, -320);
  FW_FIELD(double, cupY, 360);
  FW_FIELD(InstanceId, cup_top);
  double cupCentreX() const override { return cupX; }
  double cupCentreY() const override { return cupY; }
  InstanceId cupRim() const override { return cup_top; }
  FW_FIELD(InstanceId, button_back);
  FW_FIELD(InstanceId, notice);
  FW_FIELD(int, select_index, -1);
  FW_FIELD(bool, guideUI_1, false);
  FW_FIELD(double, pos, 0);
  FW_FIELD(double, moveTime, 0.3);
  FW_FIELD(double, posSpd, 1.0 / 18);
  std::vector<InstanceId> cupWalls;
  // Bottom centres of the shelf's six places, interface pixels.
  static constexpr std::array<std::array<double, 2>, kShelfPlaces> ingredientPos{
      {{700, 640}, {800, 640}, {900, 640}, {1000, 640}, {1110, 640}, {1200, 640}}};
  TypedStateMachine<PanelState> StateMachine_makeStation{kPanelStateNames};

  obj_bartending_makeStation();
  void create() override;
  void step() override;
  void draw() override {}
  void drawGui() override;
  void cleanUp() override;
  const StateMachine* stateMachine() const override { return &StateMachine_makeStation.machine(); }
  const StateMachine* stateMachineNamed(std::string_view v) const override {
    return v == "StateMachine_makeStation" ? &StateMachine_makeStation.machine() : nullptr;
  }

  void chooseShelf(int index);  // selects the ingredient button at that shelf place

 private:
  void enterMoveOut();
  void enterActivation();
  void leaveActivation();
  void finishMoveIn();
  void setControls(bool on);
  void drawHints();
};

class obj_button_ingredient : public par_button {
  FW_OBJECT(obj_button_ingredient, par_button)
 public:
  FW_FIELD(int, index, 0);
  FW_FIELD(std::string, ingredientID, "");
  FW_FIELD(std::string, ingredientType, "");
  FW_FIELD(int, spriteIcon, -4);
  void create() override;
  void step() override;
  void init_function();
  void click();
  void draw_function() const;
  void drawGui() override { draw_function(); }
};

class obj_button_back_bartending_makeStation : public Instance {
  FW_OBJECT(obj_button_back_bartending_makeStation, Instance)
 public:
  FW_FIELD(bool, activation, false);
  FW_FIELD(bool, hover, false);
  FW_FIELD(bool, back, false);
  void create() override;
  void step() override;
  void draw() override {}
  void drawGui() override;
  void destroyEvent() override;
};

// The controller of the room (-nullptr without one) and the station.
class obj_bartendingController;
obj_bartendingController* roomController();
obj_bartending_makeStation* roomStation();
obj_bartending_menu* roomMenu();

}  // namespace fw::game
