/*
 * Runs the recipe catalogue that slides in from the left over the plan panel, first as a grid of
 * recipes and then as a count selector for the chosen one. Entering moveOut hides the panel's
 * controls, fills the grid and opens on the edited slot's recipe if it has one; finishing moveIn
 * hands control back to the panel. The menu then rests in hide and can be opened again. The grid
 * object holds the page offset and chosen cell, while the cards and the selected recipe live in
 * planGlobal, so a change of page must refill the cards before a cell is selected.
 */
#include "game/shop/plan/obj_selectRecipes_menu.hpp"

#include <algorithm>

#include "engine/gfx/draw.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/object.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "game/core/audio/sfx.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/localisation.hpp"
#include "game/shop/plan/obj_button_selectRecipes.hpp"
#include "game/shop/plan/obj_button_selectRecipes_menu.hpp"
#include "game/shop/plan/plan_globals.hpp"
#include "game/shop/plan/plan_tables.hpp"
#include "game/shop/plan/plan_ui.hpp"
#include "game/story/text_scale.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

namespace {

obj_selectRecipes* panelOf() { return rt().first<obj_selectRecipes>(); }

}  // namespace

obj_selectRecipes_menu::obj_selectRecipes_menu() {
  StateMachine.setLabel("StateMachine");
  // visible follows this state alone: entering hides the menu, and the leave handler shows it
  // again whichever state comes next.
  StateMachine.add(
      PlanState::hide, [this] { visible = false; }, {}, {}, [this] { visible = true; });
  StateMachine.add(
      PlanState::moveOut, [this] { enterMoveOut(); }, [this] { stepSlide(1); }, {});
  StateMachine.add(
      PlanState::activation,
      // Grid mode unless the opening went straight into count mode.
      [this] { activation = !activation_details; },
      [this] {
        if (ui_input_blocked()) return;
        if (activation_details) stepCount();
        else if (activation) stepGrid();
      },
      [this] {
        if (activation_details)
          drawPlanHints({{"hud_guide_PSCon_exit", "Back"},
                         {"hud_guide_PSCon_confirm", "Interact"},
                         {"hud_guide_PSCon_selectQuantity", ""}},
                        UnknownPad::PlayStation);
        else if (activation)
          drawPlanHints({{"hud_guide_PSCon_exit", "Back"},
                         {"hud_guide_PSCon_confirm", "Interact"},
                         {"hud_guide_PSCon_move", ""}},
                        UnknownPad::PlayStation);
      },
      [this] { activation = false; });
  StateMachine.add(PlanState::moveIn, {}, [this] { stepSlide(-1); }, {});
}

void obj_selectRecipes_menu::create() {
  depth = planPanelDepth() - 3;
  const int bg = keptSprite<"spr_selectRecipes_menu_background">();
  // Parks the menu left of the interface by its full drawn width plus 40. A background 200 wide,
  // drawn at four times its size, gives -840; without a sprite it is -1040.
  bgX_in = -(bg >= 0 ? sprite_get_width(bg) * 4.0 : 1000) - 40;
  bgX = bgX_in;
  posSpd = 1.0 / (moveTime * 60);
  milkTeaList = catalogueRecipes();
  planGlobal.currentList_selectRecipes = milkTeaList;
  planGlobal.clearGrid();
  // -1 stands for no recipe; a real selection is a string, which is how pagedByBar tells them
  // apart.
  planGlobal.selectedRecipe_selectRecipes = Value(-1);
  grid = CatalogueGrid{};
  grid.size = static_cast<int>(milkTeaList.size());
  activation = true;
  activation_details = false;
  initSmallButtons();
  StateMachine.change(PlanState::hide);
}

void obj_selectRecipes_menu::cleanUp() {
  // Cards and bar are separate instances that this menu made, so it destroys them itself before
  // their ids are cleared.
  for (auto& column : planGlobal.buttonGrid_recipe_selectRecipes)
    for (InstanceId c : column) rt().destroy(c);
  planGlobal.clearGrid();
  rt().destroy(bar);
  bar = kNoInstance;
  milkTeaList.clear();
  planGlobal.currentList_selectRecipes.clear();
  planGlobal.selectedRecipe_selectRecipes = Value(-1);
}

void obj_selectRecipes_menu::step() {
  if (const int hl = keptSprite<"spr_selectRecipes_hover">(); hl >= 0) {
    selected_frame_index += sprite_get_speed(hl) / 60 * coreGlobal.Delta_time;
    if (selected_frame_index >= sprite_get_number(hl)) selected_frame_index = 0;
  }
  StateMachine.step();
  // The selector's buttons take pointer presses in either mode; their routines check it.
  if (StateMachine.is(PlanState::activation) && !ui_input_blocked() && ui_left_pressed()) {
    // One press runs at most one routine. The loop stops there because a routine can change the
    // mode, and a button checked later would then answer the same press.
    for (button* b : {&button_arrow_max, &button_arrow_left, &button_arrow_right, &button_confirm, &button_back})
      if (b->activation && b->button_pressed() && b->func) {
        (this->*(b->func))();
        break;
      }
  }
}

// --- cards and grid ---------------------------------------------------------------------------

obj_button_selectRecipes_menu* obj_selectRecipes_menu::cardAt(int i, int j) const {
  // Positions outside the three by three grid give null, as does a cell without a card, so callers
  // test the result instead of the range.
  if (i < 0 || i > 2 || j < 0 || j > 2) return nullptr;
  return rt().get<obj_button_selectRecipes_menu>(
      planGlobal.buttonGrid_recipe_selectRecipes[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]);
}

// Makes the visible cells match the current page. Existing cards are reused with a new recipe,
// missing ones are made, and those past the end of the list are destroyed, so a short last page
// leaves no stale cards. Cards are placed at once because new ones are created at 0, 0.
void obj_selectRecipes_menu::init_buttons() {
  for (int i = 0; i < CatalogueGrid::kColumns; ++i)
    for (int j = 0; j < CatalogueGrid::kRows; ++j) {
      InstanceId& cell = planGlobal.buttonGrid_recipe_selectRecipes[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
      const int k = grid.indexAt(i, j);
      if (k >= 0) {
        auto* card = rt().get<obj_button_selectRecipes_menu>(cell);
        if (!card) {
          card = rt().create<obj_button_selectRecipes_menu>(0, 0, "Instances");
          card->depth = depth;
          card->parent = id();
          cell = card->id();
        }
        card->gridX = i;
        card->gridY = j;
        card->menuID = milkTeaList[static_cast<std::size_t>(k)];
        card->init_function();
        card->move_function(bgX, bgY);
      } else if (cell.valid()) {
        rt().destroy(cell);
        cell = kNoInstance;
      }
    }
}

// An empty cell changes nothing, so the previous selection stands. Otherwise the old highlight is
// cleared first, which keeps a single card selected, and the details and ingredient counts are
// refreshed once the new recipe is recorded.
void obj_selectRecipes_menu::selectCell(int i, int j) {
  obj_button_selectRecipes_menu* card = cardAt(i, j);
  if (!card) return;
  for (auto& column : planGlobal.buttonGrid_recipe_selectRecipes)
    for (InstanceId c : column)
      if (auto* other = rt().get<obj_button_selectRecipes_menu>(c)) other->Selected = false;
  card->Selected = true;
  grid.selected_x = i;
  grid.selected_y = j;
  planGlobal.selectedRecipe_selectRecipes = Value(card->menuID);
  init_details_function();
  ingredients_count_update();
}

void obj_selectRecipes_menu::syncBar() {
  // Moves the bar to the grid's page without calling its scroll functions, so this doesn't come
  // back through pagedByBar. Page 2 with a page height of 40 puts barY at 80.
  if (auto* b = rt().get<par_scrollable_bar>(bar)) {
    b->page = grid.buttonOffset;
    b->barY = b->page * b->pageHeight;
  }
}

// paged says that the grid's offset changed. The cards must be refilled before selectCell, which
// takes the recipe from the card in the cell.
void obj_selectRecipes_menu::moved(bool paged) {
  if (paged) {
    init_buttons();
    syncBar();
  }
  selectCell(grid.selected_x, grid.selected_y);
}

void obj_selectRecipes_menu::pagedByBar() {
  auto* b = rt().get<par_scrollable_bar>(bar);
  if (!b) return;
  // The recipe is remembered by id, because after paging the same cell can hold a different one.
  const std::string before = planGlobal.selectedRecipe_selectRecipes.isString()
                                 ? planGlobal.selectedRecipe_selectRecipes.str()
                                 : std::string();
  grid.buttonOffset = std::clamp(static_cast<int>(b->page), 0, grid.lastOffset());
  init_buttons();
  // The recipe stays selected while it is still in view; otherwise the card that took its
  // cell is selected, so details and counts always belong to the highlighted card.
  const auto at = std::find(milkTeaList.begin(), milkTeaList.end(), before);
  const int k = at == milkTeaList.end() ? -1 : static_cast<int>(at - milkTeaList.begin());
  // Turns a list position into a row of the visible page. With three columns and an offset of 1,
  // recipe 7 lies in row 7 / 3 - 1 = 1 and column 7 % 3 = 1; a row outside the page means it has
  // scrolled out of view.
  const int row = k >= 0 ? k / CatalogueGrid::kColumns - grid.buttonOffset : -1;
  if (row >= 0 && row < CatalogueGrid::kRows) {
    grid.selected_x = k % CatalogueGrid::kColumns;
    grid.selected_y = row;
  } else {
    // The old cell may be past the end of a short last row, so the row is limited first and the
    // column then moves left to a filled cell. With 7 recipes in three columns, column 2 of the
    // last row falls back to column 0.
    grid.selected_y = std::min(grid.selected_y, std::max(0, grid.visibleRows() - 1));
    while (grid.selected_x > 0 && !grid.filled(grid.selected_x, grid.selected_y)) --grid.selected_x;
  }
  selectCell(grid.selected_x, grid.selected_y);
}

void obj_selectRecipes_menu::stepGrid() {
  if (selectPressed("Down_Select")) moved(grid.down());
  else if (selectPressed("Up_Select")) moved(grid.up());
  else if (selectPressed("Right_Select")) moved(grid.right());
  else if (selectPressed("Left_Select")) moved(grid.left());
  // Checked after the movement keys, so a move and a confirm in the same step act on the new cell.
  if (verbPressed("Interact")) {
    if (auto* card = cardAt(grid.selected_x, grid.selected_y)) enterCountMode(*card);
  } else if (verbPressed("Back")) {
    button_back_func();
  }
}

void obj_selectRecipes_menu::stepCount() {
  if (selectPressed("Up_Select")) button_max_func();
  else if (selectPressed("Right_Select")) button_arrow_right_func();
  else if (selectPressed("Left_Select")) button_arrow_left_func();
  // A confirm press while the button is inactive is used up here and doesn't fall through to Back.
  if (verbPressed("Interact")) {
    if (button_confirm.activation) button_confirm_func();
  } else if (verbPressed("Back")) {
    button_back_func();
  }
}

// --- opening, sliding and closing ---------------------------------------------------------

void obj_selectRecipes_menu::enterMoveOut() {
  // Sending the panel to hide runs its leave handler for activation, which switches off the slot
  // cards and back button behind the menu.
  if (auto* panel = panelOf()) panel->StateMachine.change(PlanState::hide);
  grid.buttonOffset = 0;
  grid.selected_x = grid.selected_y = 0;
  count = 0;
  activation_details = false;
  activation = true;
  init_buttons();
  ingredients_count_update();

  // One entry per recipe, none naming an instance, since cards exist just for the visible cells.
  std::vector<InstanceId> rows(milkTeaList.size(), kNoInstance);
  const InstanceId made = create_scrollable_bar(obj_scrollable_bar_selectRecipes::objectIndex(), bgX + barX, bgY + barY,
                                                barWidth, barHeight, rows, 3, 3, id());
  bar = made;
  if (auto* b = rt().get<par_scrollable_bar>(bar)) {
    b->depth = depth;
    // Both directions share one routine, because it reads the bar's page and needs no direction.
    // The callbacks hold this menu's pointer, so the bar must not outlive it; finishMoveIn and
    // cleanUp both destroy it.
    b->scrollable_down_function = [this] { pagedByBar(); };
    b->scrollable_up_function = [this] { pagedByBar(); };
  }

  obj_button_selectRecipes* edited = editedSlot();
  bool counting = false;
  if (edited && edited->filled()) {
    const auto at = std::find(milkTeaList.begin(), milkTeaList.end(), edited->menuID);
    if (at != milkTeaList.end()) {
      // The slot's recipe may sit past the first page: page to it, then open on it.
      if (grid.showIndex(static_cast<int>(at - milkTeaList.begin()))) init_buttons();
      if (auto* card = cardAt(grid.selected_x, grid.selected_y)) {
        card->inMenu = false;
        selectCell(grid.selected_x, grid.selected_y);
        enterCountMode(*card);
        // Read back from the mode flag instead of assumed, so the count below is kept only if
        // count mode was really entered.
        counting = activation_details;
      }
    } else {
      // The slot's recipe is no longer in the catalogue, so the menu opens on the first cell in
      // grid mode.
      selectCell(0, 0);
    }
  } else {
    selectCell(0, 0);
  }
  syncBar();
  if (!counting) count = 0;
  // Confirming needs count mode and at least one drink; a count of 0 leaves the button inactive.
  button_confirm.activation = activation_details && count > 0;
  init_details_function();
  ingredients_count_update();
  pos = 0;
  moveTime = 0.5;
  posSpd = 1.0 / (moveTime * 60);
  update_position_selectRecipes_menu();
}

// pos runs between 0 (parked) and 1 (fully in), and clamping makes both ends exact. At 0.5 the
// menu is halfway between bgX_in and bgX_out.
void obj_selectRecipes_menu::stepSlide(double dir) {
  pos = std::clamp(pos + dir * posSpd * coreGlobal.Delta_time, 0.0, 1.0);
  bgX = bgX_in + (bgX_out - bgX_in) * pos;
  update_position_selectRecipes_menu();
  if (dir > 0 && pos >= 1) StateMachine.change(PlanState::activation);
  if (dir < 0 && pos <= 0) finishMoveIn();
}

// Returns the slot cards and the panel to use, then drops the cards and bar that enterMoveOut will
// make anew. milkTeaList is kept, because create fills it once and the next opening needs it.
void obj_selectRecipes_menu::finishMoveIn() {
  for (InstanceId c : planGlobal.buttonList_selectRecipes)
    if (auto* slot = rt().get<obj_button_selectRecipes>(c)) slot->selected = false;
  if (auto* panel = panelOf()) panel->StateMachine.change(PlanState::activation);
  for (auto& column : planGlobal.buttonGrid_recipe_selectRecipes)
    for (InstanceId c : column) rt().destroy(c);
  planGlobal.clearGrid();
  rt().destroy(bar);
  bar = kNoInstance;
  grid.buttonOffset = 0;
  planGlobal.selectedRecipe_selectRecipes = Value(-1);
  grid.selected_x = grid.selected_y = 0;
  activation_details = false;
  count = 0;
  StateMachine.change(PlanState::hide);
}

// Cards, selector buttons and bar hold interface positions of their own, so they have to be moved
// with the background on each step of a slide.
void obj_selectRecipes_menu::update_position_selectRecipes_menu() {
  for (auto& column : planGlobal.buttonGrid_recipe_selectRecipes)
    for (InstanceId c : column)
      if (auto* card = rt().get<obj_button_selectRecipes_menu>(c)) card->move_function(bgX, bgY);
  button_update_pos();
  if (auto* b = rt().get<par_scrollable_bar>(bar)) {
    b->x = bgX + barX;
    b->y = bgY + barY;
  }
}

// --- drawing ------------------------------------------------------------------------------------

void obj_selectRecipes_menu::drawGui() {
  if (!visible) return;
  drawCatalogue();
  drawDetails();
  // Drawn last, so the key hints lie over the catalogue and the details.
  StateMachine.draw();
}

void obj_selectRecipes_menu::drawCatalogue() {
  if (const int bg = keptSprite<"spr_selectRecipes_menu_background">(); bg >= 0)
    draw_sprite_ext(bg, 0, bgX, bgY, 4, 4, 0, c_white, 1);
  // Category tabs down the left edge: milk tea is the one shown; the others take no input.
  const char* tabs[] = {"spr_button_selecetRecipes_menu_milkTea", "spr_button_selecetRecipes_menu_fruit",
                        "spr_button_selecetRecipes_menu_tea", "spr_button_selecetRecipes_menu_coffee"};
  // Each tab's right edge reaches 8 into the menu, and the tabs stand 88 apart: 112, 200, 288 and
  // 376 below its top. Frame 0 marks the shown category and frame 1 the rest.
  for (int t = 0; t < 4; ++t)
    if (const int tab = keptSpriteAt(tabs[t]); tab >= 0)
      draw_sprite_ext(tab, t == 0 ? 0 : 1, bgX - sprite_get_width(tab) * 4.0 + 8, bgY + 112 + t * 88, 4, 4, 0,
                      c_white, 1);
  for (int j = 0; j < grid.visibleRows(); ++j)
    for (int i = 0; i < CatalogueGrid::kColumns; ++i)
      if (auto* card = cardAt(i, j)) card->draw_function(activation_details, selected_frame_index);
  if (auto* b = rt().get<par_scrollable_bar>(bar)) b->draw_function();
  if (const int title = keptSprite<"spr_selectRecipes_menu_title">(); title >= 0) {
    draw_sprite_ext(title, 0, bgX + 44, bgY + 28, 4, 4, 0, c_white, 1);
    draw_set_font(coreGlobal.Font);
    draw_set_halign(fa_center);
    draw_set_valign(fa_middle);
    draw_set_colour(make_colour_rgb(122, 52, 72));
    // The title sprite is drawn at four times its size, so twice its width and height is its
    // middle, where the centred text goes. A sprite 100 wide covers 400, with its centre 200 in.
    const double s = storyTextScale(0.75);
    draw_text_transformed(bgX + 44 + sprite_get_width(title) * 2.0, bgY + 28 + sprite_get_height(title) * 2.0,
                          loc("selectRecipes_menu_title"), s, s, 0);
    draw_set_colour(c_white);
    draw_set_halign(fa_left);
    draw_set_valign(fa_top);
  }
  if (milkTeaList.empty()) {
    draw_set_font(coreGlobal.Font);
    draw_set_halign(fa_center);
    draw_set_valign(fa_middle);
    draw_set_colour(make_colour_rgb(120, 96, 88));
    // Wrapped at a width of 360 with 20 between lines. Colour and alignment are put back
    // afterwards because they stay in force for whatever is drawn next.
    draw_text_ext_transformed(bgX + 242, bgY + 300, loc("selectRecipes_menu_empty"), 20, 360, 1, 1, 0);
    draw_set_colour(c_white);
    draw_set_halign(fa_left);
    draw_set_valign(fa_top);
  }
}

}  // namespace fw::game
