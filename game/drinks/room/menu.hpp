#pragma once
// The recipe room's menu side: the cup in the world that opens it, the menu panel of every
// milk-tea recipe (three cards at a time, a scroll bar, make and back buttons), and the
// leave button. The panel also prepares the room and restores it at room end.
//
// obj_bartending_menu states (StateMachine_menu):
//   hide        the panel at bgX (off screen, or under the open make station)
//   moveOut     make/back buttons, cards and bar made; slides in over 0.5 s; -> activation
//   activation  paging with Up/Down (wrapping), Interact makes; key hints
//   moveIn      slides away over 0.5 s; tears down; re-arms the cup and the leave button
// Room start: clock stopped, HUD hidden, book menu barred, menu touch layout. First step:
// the town player and the light deactivated. Room end: all restored, and the town player
// woken in "idle" (else the next room's manager would add a second one beside it).
#include <string>
#include <vector>

#include "engine/runtime/object.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/state/typed_state_machine.hpp"
#include "game/ui/widgets/par_button.hpp"
#include "game/ui/widgets/par_scrollable_bar.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

enum class PanelState { hide, moveOut, activation, moveIn };
inline constexpr std::array<std::string_view, 4> kPanelStateNames{"hide", "moveOut", "activation", "moveIn"};

class obj_bartending_menu : public Instance, public WidgetOwner {
  FW_OBJECT(obj_bartending_menu, Instance)
 public:
  static constexpr double kBgXIn = -664, kBgXOut = 32;
  FW_FIELD(double, bgX, kBgXIn);
  FW_FIELD(double, bgY, 68);
  FW_FIELD(double, bgWidth, 0);
  FW_FIELD(double, bgHeight, 0);
  FW_FIELD(double, buttonX, 72);
  FW_FIELD(double, buttonY, 56);
  FW_FIELD(double, buttonWidth, 400);
  FW_FIELD(double, buttonHeight, 176);
  FW_FIELD(int, buttonCount, 3);
  FW_FIELD(int, buttonOffset, 0);
  FW_FIELD(double, barX, 476);
  FW_FIELD(double, barY, 72);
  FW_FIELD(double, barWidth, 24);
  FW_FIELD(double, barHeight, 496);
  FW_FIELD(InstanceId, bar);
  FW_FIELD(double, titleX, 92);
  FW_FIELD(double, titleY, -44);
  FW_FIELD(int, select_index, -1);
  FW_FIELD(double, selected_frame_index, 0);
  FW_FIELD(bool, activation, false);
  FW_FIELD(bool, init, false);
  bool ownerActive() const override { return activation; }
  FW_FIELD(bool, guideUI_1, false);
  FW_FIELD(bool, guideUI_2, false);
  FW_FIELD(InstanceId, button_make);
  FW_FIELD(InstanceId, button_back);
  FW_FIELD(double, pos, 0);
  FW_FIELD(double, moveTime, 0.5);
  FW_FIELD(double, posSpd, 1.0 / 30);
  std::vector<std::string> milkTeaList;
  TypedStateMachine<PanelState> StateMachine_menu{kPanelStateNames};

  obj_bartending_menu();
  void create() override;
  void step() override;
  void drawGui() override;
  void roomEnd() override;
  void cleanUp() override;
  const StateMachine* stateMachine() const override { return &StateMachine_menu.machine(); }
  const StateMachine* stateMachineNamed(std::string_view v) const override {
    return v == "StateMachine_menu" ? &StateMachine_menu.machine() : nullptr;
  }

  void init_buttons();
  // Chooses the card in a slot (the card's click), keeping the slot's recipe.
  void choose(int slot);
  void pageDown();
  void pageUp();
  void make();  // the make button's action
  void unselectCards();
  int recipeCount() const { return static_cast<int>(milkTeaList.size()); }

 private:
  void enterMoveOut();
  void stepSlide(double dir);
  void finishMoveIn();
  void syncBar();
  void drawPanel();
};

class obj_button_recipe : public par_button {
  FW_OBJECT(obj_button_recipe, par_button)
 public:
  struct IngredientInfo {
    int icon = -4;
    std::string name;
    bool known = false;
  };
  FW_FIELD(int, index, 0);
  FW_FIELD(std::string, menuID, "");
  FW_FIELD(int, menuSpr, -4);
  FW_FIELD(std::string, name, "");
  FW_FIELD(bool, Selected, false);
  FW_FIELD(bool, unlock, false);
  FW_FIELD(bool, usable, false);
  std::vector<std::string> ingredients;
  std::vector<IngredientInfo> ingredients_informations;

  void create() override;
  void init_function();
  void draw_function() const;
  void move_function(double bgX, double bgY);
};

class obj_scrollable_bar_bartending_menu : public par_scrollable_bar {
  FW_OBJECT(obj_scrollable_bar_bartending_menu, par_scrollable_bar)
 public:
  void step() override;
};

class obj_button_make : public par_button {
  FW_OBJECT(obj_button_make, par_button)
 public:
  void create() override;
  void step() override;
  void draw_function() const;
  void drawGui() override { draw_function(); }
};

// The menu's back button (Back, or a click) closes the menu.
class obj_button_back_bartending_menu : public Instance {
  FW_OBJECT(obj_button_back_bartending_menu, Instance)
 public:
  FW_FIELD(bool, activation, false);
  FW_FIELD(bool, hover, false);
  void create() override;
  void step() override;
  void draw() override {}
  void drawGui() override;

 protected:
  virtual void act();
  bool over() const;
};

// Near the top right of the interface outside the guide: back to where the player came from.
class obj_button_back_bartending : public obj_button_back_bartending_menu {
  FW_OBJECT(obj_button_back_bartending, obj_button_back_bartending_menu)
 public:
  void create() override;

 protected:
  void act() override;
};

// The cup on the counter: hovered by its pixels, chosen with Left/Right, opened with a
// click or Interact.
class obj_buttonCup : public Instance {
  FW_OBJECT(obj_buttonCup, Instance)
 public:
  FW_FIELD(bool, activation, true);
  FW_FIELD(bool, hover, false);
  FW_FIELD(bool, selected, false);
  FW_FIELD(int, outlineWidth, 0);
  void create() override;
  void step() override;
  void draw() override;
  void drawGui() override;
};

}  // namespace fw::game
