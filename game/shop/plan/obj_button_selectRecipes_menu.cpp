/*
 * Runs the recipe cards in the catalogue's grid and the scroll bar beside them. init_function()
 * loads a card's recipe data and plan mark, move_function() places it from its grid cell, and
 * step() turns the pointer into calls on the catalogue, which owns the selection and the count
 * mode. Cards and bar react only while the catalogue is active and in its activation state.
 * Drawing happens when the catalogue calls draw_function(), since the card's own drawGui() is
 * empty.
 */
#include "game/shop/plan/obj_button_selectRecipes_menu.hpp"

#include <algorithm>

#include "engine/gfx/draw.hpp"
#include "engine/runtime/named.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "game/core/globals.hpp"
#include "game/shop/plan/obj_button_selectRecipes.hpp"
#include "game/shop/plan/obj_selectRecipes_menu.hpp"
#include "game/shop/plan/plan_globals.hpp"
#include "game/shop/plan/plan_tables.hpp"
#include "game/shop/plan/plan_ui.hpp"
#include "game/story/text_scale.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

namespace {

// Prefers the catalogue the card was given and falls back to the first one that exists; the result
// is null when there is none.
obj_selectRecipes_menu* catalogue(InstanceId parent) {
  if (auto* m = rt().get<obj_selectRecipes_menu>(parent)) return m;
  return rt().first<obj_selectRecipes_menu>();
}

}  // namespace

void obj_button_selectRecipes_menu::create() {
  width = 124;
  height = 144;
  activation = true;
}

// Depends on the edited slot and the slots' recipes, so the mark is only as fresh as the last
// call. maxCount is not set here; its starting -1 keeps choosable() false until a count is
// supplied.
void obj_button_selectRecipes_menu::init_function() {
  sprite = planSprite(planRecipeCell(menuID, "Sprite"));
  price = planRecipeCell(menuID, "Price");
  ingredients_consumables = planConsumables(menuID);
  unlock = recipe_unlock_selectCount(ingredients_consumables);
  // In the plan when a slot other than the one being edited holds it: the edited slot may
  // keep its own recipe.
  inMenu = false;
  for (InstanceId c : planGlobal.buttonList_selectRecipes) {
    const auto* slot = rt().get<obj_button_selectRecipes>(c);
    if (slot && slot->id() != planGlobal.currentButton_selectRecipes && slot->menuID == menuID) inMenu = true;
  }
}

void obj_button_selectRecipes_menu::move_function(double bgX, double bgY) {
  // The pitch of 132 by 160 leaves gaps of 8 and 16 around a 124 by 144 card. Cell (2, 1) lands at
  // bgX + 308, bgY + 268.
  x = bgX + 44 + gridX * 132;
  y = bgY + 108 + gridY * 160;
}

void obj_button_selectRecipes_menu::step() {
  obj_selectRecipes_menu* m = catalogue(parent);
  if (!m || !m->activation || !m->StateMachine.is(PlanState::activation) || !activation || ui_input_blocked()) return;
  if (!point_in_rectangle(ui_cursor_x(), ui_cursor_y(), x, y, x + width, y + height)) return;
  // Asked only when the card is not selected yet, so a resting pointer does not select it again
  // every step.
  if (!Selected) m->selectCell(gridX, gridY);
  // The press is passed on without testing choosable() here, so it also arrives for grey or marked
  // cards.
  if (ui_left_pressed()) m->enterCountMode(*this);
}

void obj_button_selectRecipes_menu::draw_function(bool countMode, double frame) const {
  const int bg = keptSprite<"spr_background_selectRecipes_singleMenu">();
  if (bg >= 0) {
    // A locked card keeps frame 0 even when selected; the selection then shows only through the
    // frame drawn over it further down.
    if (!unlock) draw_sprite_ext(bg, 0, x, y, 4, 4, 0, make_colour_rgb(128, 128, 128), 1);
    else draw_sprite_ext(bg, Selected ? 1 : 0, x, y, 4, 4, 0, c_white, 1);
  }
  const Colour tint = unlock ? c_white : make_colour_rgb(128, 128, 128);
  if (const int shadow = keptSprite<"spr_cup_shadow">(); shadow >= 0)
    draw_sprite_ext(shadow, 0, x + 62, y + 100, 4, 4, 0, tint, 1);
  if (sprite >= 0) draw_sprite_ext(sprite, 0, x - 2, y + 104, 4, 4, 0, tint, 1);
  if (const int plate = keptSprite<"spr_selectRecipes_money_recipes">(); plate >= 0)
    draw_sprite_ext(plate, 0, x + 8, y + 112, 4, 4, 0, c_white, 1);
  draw_set_font(coreGlobal.Font);
  draw_set_valign(fa_middle);
  const double s = storyTextScale(0.5);
  draw_set_halign(fa_center);
  draw_set_colour(make_colour_rgb(200, 56, 64));
  draw_text_transformed(x + 50, y + 126, price, s, s, 0);
  draw_set_halign(fa_right);
  draw_set_colour(c_black);
  draw_text_transformed(x + width - 12, y + 126, std::to_string(maxCount), s, s, 0);
  if (inMenu)
    if (const int mark = keptSprite<"spr_selectRecipes_selected">(); mark >= 0)
      draw_sprite_ext(mark, 0, x + width - 36, y + 8, 4, 4, 0, c_white, 1);
  // While a count is being chosen the selected card wears the still focus frame; in the grid it
  // wears the hover frame, animated by the frame passed in.
  if (Selected) {
    if (countMode) {
      if (const int focus = keptSprite<"spr_selectRecipes_focus">(); focus >= 0)
        draw_sprite_ext(focus, 0, x, y, 4, 4, 0, c_white, 1);
    } else if (const int hover = keptSprite<"spr_selectRecipes_hover">(); hover >= 0) {
      draw_sprite_ext(hover, frame, x, y, 4, 4, 0, c_white, 1);
    }
  }
  draw_set_colour(c_white);
  draw_set_halign(fa_left);
  draw_set_valign(fa_top);
}

void obj_scrollable_bar_selectRecipes::step() {
  // Live in grid mode only: while a count is chosen the grid stands still.
  const auto* m = rt().get<obj_selectRecipes_menu>(parent);
  // Set before the base step so that it already works with this step's value. A bar whose parent
  // is gone turns inactive; it does not look for another catalogue.
  activation = m && m->activation && m->StateMachine.is(PlanState::activation);
  par_scrollable_bar::step();
}

}  // namespace fw::game
