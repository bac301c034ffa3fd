#pragma once
// The older recipe binder over the plan board: every learned milk tea as a card in a scroll
// frame on the binder's page, one selection index over all cards, and a count chooser of its
// own (the count picker drawer for the id cards, the details panel for the record cards, set
// by the property `cards` = "record"). A slot card of the older board opens it.
//
// States (StateMachine):
//   hide        draws nothing
//   moveOut     the board goes to "hide"; the details panel, the count picker, the back
//               button, the frame (content height for the cards' rows) and one card per
//               recipe are made; the frame scrolls to the selected card; 0.5 s slide in
//   activation  Down/Up move the selection a row, Right/Left a card, wrapping over the list
//               and skipping cards that are locked or already planned, only while some card
//               can be chosen; Interact chooses the selected card; key hints
//   moveIn      slides away; then everything it made goes, the board takes input again
// Input waits while the dialogue box or the room wipe is up.
#include <string>
#include <vector>

#include "engine/runtime/object.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/state/typed_state_machine.hpp"
#include "game/shop/plan/obj_selectRecipes.hpp"
#include "game/shop/plan/plan_rules.hpp"

namespace fw::game {

class OldBinderCard;
class obj_button_selectRecipes_old;

class obj_selectRecipes_menu_old : public Instance {
  FW_OBJECT(obj_selectRecipes_menu_old, Instance)
 public:
  static constexpr double kHidden = -664, kShown = 32;
  // The frame's place on the binder's page and its size.
  static constexpr double kFrameX = 76, kFrameY = 84, kFrameW = 428, kFrameH = 488;

  FW_FIELD(double, bgX, kHidden);
  FW_FIELD(double, bgY, 68);
  FW_FIELD(double, buttonWidth, 124);
  FW_FIELD(double, buttonHeight, 144);
  FW_FIELD(int, buttonCountH, 3);
  FW_FIELD(double, buttonSpacingV, 160);
  FW_FIELD(int, select_index, -1);
  FW_FIELD(bool, activation, true);
  FW_FIELD(double, selected_frame_index, 0);
  FW_FIELD(double, pos, 0);
  FW_FIELD(double, posSpd, 1.0 / 30);
  FW_FIELD(std::string, cards, "");
  FW_FIELD(InstanceId, frame);
  FW_FIELD(InstanceId, button_back);
  FW_FIELD(InstanceId, details);
  FW_FIELD(InstanceId, picker);
  std::vector<std::string> recipeList;
  TypedStateMachine<PlanState> StateMachine{kPlanStateNames};

  obj_selectRecipes_menu_old();
  void create() override;
  void step() override;
  void drawGui() override;
  void cleanUp() override;
  const fw::StateMachine* stateMachine() const override { return &StateMachine.machine(); }

  bool recordCards() const { return cards == "record"; }
  BinderLayout layout() const;
  OldBinderCard* card(int i) const;
  int cardCount() const { return static_cast<int>(recipeList.size()); }
  // Hovers card i alone and makes it the selection.
  void hoverCard(int i);
  // A key move, when some card can take a count.
  void moveSelection(BinderMove move);
  // Scrolls the frame as little as needed to show the row of card i (rows `pitch` apart).
  void scrollIntoView(int i, double pitch);
  // The remaining counts of every card and of the details panel, for what the other slots
  // plan and the count being chosen.
  void ingredients_count_update();
  // The count the out chooser holds (0 while neither is out).
  int countBeingChosen() const;
  obj_button_selectRecipes_old* editedSlot() const;
  // Takes input again (after a chooser went back or confirmed).
  void takeInput(bool on);

 private:
  void enterMoveOut();
  void enterActivation();
  void stepSlide(double dir);
  void stepActivation();
  void finishMoveIn();
  void place();
};

class obj_button_back_selectRecipes_menu : public Instance {
  FW_OBJECT(obj_button_back_selectRecipes_menu, Instance)
 public:
  FW_FIELD(bool, activation, false);
  FW_FIELD(bool, hover, false);
  void create() override;
  void step() override;
  void draw() override {}
  void drawGui() override;
};

}  // namespace fw::game
