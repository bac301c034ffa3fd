#pragma once
// The recipe catalogue over the plan panel: the learned milk-tea recipes as cards in a
// 3 x 3 grid that pages one row at a time, each card showing how many more drinks of it the
// backpack allows after the rest of the plan; on its right half the chosen recipe's details
// and the count selector. Created hidden with the panel and destroyed by it.
//
// Two input modes while shown: grid mode (activation: a card is chosen with the keys, the
// pointer or the wheel) and count mode (activation_details: -1, +1, Max, confirm, back).
//
// States (StateMachine):
//   hide        invisible
//   moveOut     the panel goes to "hide"; cards, bar and details for the edited slot (a
//               filled slot opens in count mode on its recipe when it can still be chosen,
//               else in grid mode on its card); slides in from the left over 0.5 s
//   activation  grid navigation or count selection; key hints
//   moveIn      slides away; then cards and bar go, the panel takes input again; -> hide
//
// Files: obj_selectRecipes_menu.cpp (list, grid, paging, states), selectRecipes_details.cpp
// (details, the selector's buttons and routines, the remaining counts).
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/object.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/state/typed_state_machine.hpp"
#include "game/shop/plan/obj_selectRecipes.hpp"
#include "game/shop/plan/plan_rules.hpp"

namespace fw::game {

class obj_button_selectRecipes;
class obj_button_selectRecipes_menu;

class obj_selectRecipes_menu : public Instance {
  FW_OBJECT(obj_selectRecipes_menu, Instance)
 public:
  // One of the selector's five small buttons: centred on (x, y), its sprite's size x 4.
  struct button {
    double x = 0, y = 0;
    int spr = -4;
    double width = 0, height = 0;
    int button_index = 0;
    void (obj_selectRecipes_menu::*func)() = nullptr;
    bool activation = true;

    void update_position(double nx, double ny) {
      x = nx;
      y = ny;
    }
    bool choose_button() const;
    bool button_pressed() const;
    // Frame 1 while the pointer is over it, 2 while it is off; the catalogue's step runs
    // its routine on a press over it.
    void Draw() const;
  };

  FW_FIELD(double, bgX, -512);
  FW_FIELD(double, bgY, 68);
  FW_FIELD(double, bgX_in, -512);
  FW_FIELD(double, bgX_out, 144);
  FW_FIELD(double, buttonWidth, 124);
  FW_FIELD(double, buttonHeight, 144);
  FW_FIELD(double, buttonX, 44);
  FW_FIELD(double, buttonY, 108);
  FW_FIELD(double, buttonSpacingH, 132);
  FW_FIELD(double, buttonSpacingV, 160);
  FW_FIELD(double, barX, 440);
  FW_FIELD(double, barY, 108);
  FW_FIELD(double, barWidth, 24);
  FW_FIELD(double, barHeight, 464);
  FW_FIELD(InstanceId, bar);
  FW_FIELD(double, pos, 0);
  FW_FIELD(double, moveTime, 0.5);
  FW_FIELD(double, posSpd, 1.0 / 30);
  FW_FIELD(double, selected_frame_index, 0);
  FW_FIELD(bool, activation, true);
  FW_FIELD(bool, activation_details, false);
  FW_FIELD(int, count, 0);
  // The shown recipe's details.
  FW_FIELD(int, sprite, -4);
  FW_FIELD(std::string, name, "");
  FW_FIELD(std::string, describe, "");
  FW_FIELD(double, numberBGX, 680);
  FW_FIELD(double, numberBGY, 208);

  std::vector<std::string> milkTeaList;
  CatalogueGrid grid;
  // The shown recipe's cup positions, their icon and name, and their remaining counts.
  struct PositionLook {
    int icon = -4;
    std::string nameKey;
  };
  std::vector<std::string> ingredients;
  std::vector<PositionLook> ingredientsMessages;
  std::vector<PositionCount> ingredientsCount;
  button button_arrow_max, button_arrow_left, button_arrow_right, button_confirm, button_back;

  TypedStateMachine<PlanState> StateMachine{kPlanStateNames};

  obj_selectRecipes_menu();
  void create() override;
  void step() override;
  void drawGui() override;
  void cleanUp() override;
  const fw::StateMachine* stateMachine() const override { return &StateMachine.machine(); }

  // Cards for the visible rows at the current top row.
  void init_buttons();
  // The card in a visible cell, or nullptr.
  obj_button_selectRecipes_menu* cardAt(int i, int j) const;
  // Makes the card in that cell the selected one (its hover_function).
  void selectCell(int i, int j);
  // Cards, small buttons and the bar follow bgX, bgY.
  void update_position_selectRecipes_menu();
  // Paging from the bar: the top row follows the bar's page.
  void pagedByBar();

  // --- details and count selector (selectRecipes_details.cpp) ---------------------------------
  void init_details_function();
  void ingredients_count_update();
  void button_arrow_left_func();
  void button_arrow_right_func();
  void button_max_func();
  void button_confirm_func();
  void button_back_func();
  void button_update_pos();
  // Count mode on for the selected card (its click), with the edited slot's count when the
  // card holds the edited slot's recipe.
  void enterCountMode(const obj_button_selectRecipes_menu& card);
  // What the shown recipe's consumables have left, one per consumable entry.
  std::vector<int> remainingOfShown() const;
  // The slot being edited, or nullptr.
  obj_button_selectRecipes* editedSlot() const;

 private:
  void initSmallButtons();
  void enterMoveOut();
  void stepSlide(double dir);
  void finishMoveIn();
  void stepGrid();
  void stepCount();
  void moved(bool paged);
  void drawCatalogue();
  void drawDetails();
  void afterCountChange();
  void syncBar();
};

}  // namespace fw::game
