#pragma once
// The day's recipe plan panel: five slot cards in a row (the fifth always locked) on a
// 1088 x 496 panel that slides down into the middle of the interface. Choosing a usable slot
// opens the recipe catalogue over it (obj_selectRecipes_menu); leaving the panel writes the
// slots into the day's plan (shopGlobal.optionalRecipe). The world is paused while it exists.
//
// States (StateMachine):
//   hide        start state, and while the catalogue is open: only the background
//   moveOut     back button and five cards made from the plan; slides in over 0.5 s; at the
//               end the guide's opening dialogue; -> activation
//   activation  cards and back button live: Right/Left pick a slot (wrapping past the
//               locked one), Interact or a click opens it, C empties it; key hints
//   moveIn      slides away; then the cards, the back button and the catalogue go, and the
//               panel with them
// Destroyed: the game runs again at once (pauseable too), the preparation room's shop
// buttons are live again on their first frame, the guide's closing dialogue when the plan
// holds a recipe, and the walking touch layout.
#include <array>
#include <string_view>

#include "engine/runtime/object.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/state/typed_state_machine.hpp"

namespace fw::game {

enum class PlanState { hide, moveOut, activation, moveIn };
inline constexpr std::array<std::string_view, 4> kPlanStateNames{"hide", "moveOut", "activation", "moveIn"};

class obj_selectRecipes : public Instance {
  FW_OBJECT(obj_selectRecipes, Instance)
 public:
  FW_FIELD(double, Width, 1088);
  FW_FIELD(double, Height, 496);
  FW_FIELD(double, bgX, 0);
  FW_FIELD(double, bgY, -496);
  FW_FIELD(double, bgYStart, -496);
  FW_FIELD(double, bgYEnd, 112);
  FW_FIELD(double, buttonWidth, 160);
  FW_FIELD(double, buttonHeight, 316);
  FW_FIELD(int, buttonCountMax, 5);
  FW_FIELD(int, buttonCount, 4);
  FW_FIELD(int, select_index, -1);
  FW_FIELD(double, pos, 0);
  FW_FIELD(double, moveTime, 0.5);
  FW_FIELD(double, posSpd, 1.0 / 30);
  FW_FIELD(double, expression_loop_index, 0);
  FW_FIELD(bool, guideUI_2, false);
  FW_FIELD(InstanceId, button_back);
  // Set by a room that places the board: the older board, with record slot cards, the
  // complete button and the older binder; it opens at once.
  FW_FIELD(bool, earlier, false);
  FW_FIELD(InstanceId, button_complete);
  TypedStateMachine<PlanState> StateMachine{kPlanStateNames};

  obj_selectRecipes();
  void create() override;
  void step() override;
  void drawGui() override;
  void destroyEvent() override;
  void cleanUp() override;
  const fw::StateMachine* stateMachine() const override { return &StateMachine.machine(); }

  // Moves the highlight to slot i (the only highlighted one); -1 clears it.
  void highlight(int i);
  // Empties the chosen slot (C).
  void clearChosen();
  // The back button's action: the plan written from the cards, then the slide away.
  void writePlan();
  // Places the back button and the cards for the current bgX, bgY.
  void update_position_selectRecipes();

 private:
  void enterMoveOut();
  void buildEarlierSlots();
  void setSlotsActive(bool on);
  void stepSlide(double dir);
  void finishMoveIn();
  void stepActivation();
  void drawBackground();
};

// With `earlier` (a creation value of the room), the board is the older one: five usable
// slot cards holding recipe records (obj_button_selectRecipes_old), the complete button in
// place of the back button, the older binder (obj_selectRecipes_menu_old) in place of the
// catalogue, and none of its own keys; it opens as soon as it is made.
//
// Opens the panel as the preparation room's recipe-menu button does when its press
// animation ends: the panel, then its catalogue (hidden), then the panel's slide in.
// Answers the panel.
obj_selectRecipes* openRecipePlan();

}  // namespace fw::game
