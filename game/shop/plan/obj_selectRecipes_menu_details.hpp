#pragma once
// Where the older recipe binder chooses how many drinks of a recipe to plan:
//
//   obj_selectRecipes_menu_details  a panel that slides in from the right edge over the
//                                   binder: the recipe's picture, name, description, its first
//                                   four ingredients with what is left of each, and the count
//                                   with -1, +1 and Max, confirm and back
//   obj_button_selectCount_old      a smaller drawer that slides out rightwards from under the
//                                   binder: the count with -1 and +1 and confirm
//
// Count rules (both; Max the panel only): Left -1 down to 0; Right +1 up to 10 while every
// consumable of the chosen card has another drink's worth left; Max adds the least of what is
// left of the recipe's bottom ingredients, at most 10. Every change updates the binder's
// remaining counts, enables confirm exactly when the count is above 0 and plays its sound,
// also when the count did not change. The select verbs count without direction sectors, and
// neither the dialogue box nor the wipe holds them back.
//
// States (StateMachine): hide (the panel draws nothing; the drawer stays tucked under the
// binder) -> moveOut (the binder and its frame stop taking input; 0.5 s slide) -> activation
// (buttons live) -> moveIn on Back (slide back; then the edited slot is emptied and the binder
// takes input again) -> hide; or activation -> hide at once on confirm, which writes the
// edited slot and slides the binder away.
#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/object.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/state/typed_state_machine.hpp"
#include "game/shop/plan/obj_selectRecipes.hpp"
#include "game/shop/plan/plan_rules.hpp"

namespace fw::game {

class obj_selectRecipes_menu_old;

// A button of these panels: centred on (x, y), its picture's size x 4; frame 0 idle, 1 under
// the pointer, 2 inactive.
struct OldPanelButton {
  double x = 0, y = 0;
  int spr = -4;
  std::function<void()> action;
  bool activation = false;
  double width() const;
  double height() const;
  bool over() const;
  // Runs the action on a left press inside it while active; answers whether it ran.
  bool test();
  void Draw() const;
};

class OldCountChooser : public Instance {
  FW_BASE(OldCountChooser, Instance)
 public:
  FW_FIELD(int, count, 0);
  FW_FIELD(double, pos, 0);
  FW_FIELD(double, posSpd, 1.0 / 30);
  OldPanelButton button_confirm, button_arrow_left, button_arrow_right;
  TypedStateMachine<PlanState> StateMachine{kPlanStateNames};

  OldCountChooser();
  void step() override;
  void draw() override {}
  const fw::StateMachine* stateMachine() const override { return &StateMachine.machine(); }

  void button_arrow_left_func();
  void button_arrow_right_func();
  void button_confirm_func();
  void button_back_func();
  void confirmEnabled(bool on) { button_confirm.activation = on && StateMachine.is(PlanState::activation); }
  bool out() const { return !StateMachine.is(PlanState::hide); }

 protected:
  virtual std::vector<OldPanelButton*> buttons() = 0;
  virtual void place() = 0;  // the slide's position and the buttons' places
  virtual void stepKeys();
  void afterCountChange();
  obj_selectRecipes_menu_old* binder() const;

 private:
  void enterMoveOut();
  void stepSlide(double dir);
  void finishBack();
};

class obj_selectRecipes_menu_details : public OldCountChooser {
  FW_OBJECT(obj_selectRecipes_menu_details, OldCountChooser)
 public:
  FW_FIELD(double, bgX, 1280);
  FW_FIELD(double, bgY, 68);
  FW_FIELD(double, panelWidth, 0);
  FW_FIELD(int, sprite, -4);
  FW_FIELD(std::string, name, "");
  FW_FIELD(std::string, describe, "");
  struct IngredientLook {
    int icon = -4;
    std::string nameKey;
  };
  std::vector<std::string> ingredients;
  std::vector<IngredientLook> ingredientsMessages;
  std::vector<PositionCount> ingredientsCount;
  OldPanelButton button_arrow_max, button_back;

  void create() override;
  void drawGui() override;
  void init_function();
  void button_max_func();
  static bool recordOk(const std::string& recipe);

 protected:
  std::vector<OldPanelButton*> buttons() override {
    return {&button_arrow_max, &button_arrow_left, &button_arrow_right, &button_confirm, &button_back};
  }
  void place() override;
  void stepKeys() override;
};

class obj_button_selectCount_old : public OldCountChooser {
  FW_OBJECT(obj_button_selectCount_old, OldCountChooser)
 public:
  FW_FIELD(double, offset, 0);
  FW_FIELD(double, questSign_index, 0);
  void create() override;
  void endStep() override { place(); }
  void drawGui() override;

 protected:
  std::vector<OldPanelButton*> buttons() override {
    return {&button_arrow_left, &button_arrow_right, &button_confirm};
  }
  void place() override;
};

}  // namespace fw::game
