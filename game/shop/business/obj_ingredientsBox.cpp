/*
 * Lets the player add a topping to the carried drink from a turning carousel. interactive_event()
 * opens it and locks the player, step() reads the input and slides the strip, and take() adds the
 * chosen topping, uses up one item and closes. drawCarousel() paints the cells on a surface and
 * shows that as a band with faded ends. selectIng indexes both businessDay.ingredients and
 * ingredientsData, so the two must keep the same order.
 */
#include "game/shop/business/obj_ingredientsBox.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/runtime/named.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/localisation.hpp"
#include "game/shop/business/business_day.hpp"
#include "game/shop/business/obj_beveragesShop_controller.hpp"
#include "game/shop/business/recipe_pictures.hpp"
#include "game/shop/business/service_rules.hpp"
#include "game/shop/business/shop_tables.hpp"
#include "game/town/player/obj_player.hpp"
#include "game/ui/hud/hud_text.hpp"
#include "game/ui/input/touch_layouts.hpp"
#include "game/ui/items/item_slots.hpp"
#include "game/ui/ui_globals.hpp"

namespace fw::game {

// Fast at first, then slowing: 0.1 already gives 0.5, and 0.5 gives about 0.97. The end is
// answered as exactly 1, since the formula would stop just short of it.
double easeOutExpo(double t) { return t >= 1 ? 1 : 1 - std::pow(2, -10 * t); }

// d is the distance from the middle pair, columns 4 and 5. Columns 3 to 6 are capped at 1, then it
// falls to 0.875, 0.625 and 0.375 at columns 0 and 9.
double stripAlpha(int column) {
  const double d = column <= 4 ? 4 - column : column - 5;
  return std::min(1.0, (5.5 - d) / 4);
}

void obj_ingredientsBox::create() {
  shop_station::create();
  // Today's toppings need the day's controller, placed before the box.
  if (shopRoomKind() == ShopRoom::Business) get_ingredients();
  ingCount = static_cast<double>(businessDay.ingredients.size());
}

bool obj_ingredientsBox::usable() const {
  const BusinessDay& d = businessDay;
  return !menu && d.carrying() && !d.finishProduct && !d.ingredients.empty();
}

void obj_ingredientsBox::interactive_event() {
  if (menu || !usable()) return;
  menu = true;
  if (obj_player* p = townPlayer()) p->setState(obj_player::State::lock);
  holdPauseable();
  virtualButton_create_selected();
}

// Cell 3 holds the selected topping. Adding n before the second remainder keeps the result from
// going negative: with 5 toppings, selection 0 and cell 1, -2 becomes 3. Toppings repeat when
// there are fewer than cells.
int obj_ingredientsBox::toppingAt(int cell) const {
  const int n = static_cast<int>(ingCount);
  if (n <= 0) return -1;
  return ((static_cast<int>(selectIng) + cell - 3) % n + n) % n;
}

// Undoes what opening did: the player's lock, the pause hold and the touch buttons. The selection
// returns to 0, so take() must read its topping before calling this.
void obj_ingredientsBox::close() {
  if (obj_player* p = townPlayer()) p->setState(obj_player::State::beveragesShop);
  menuSwitch = false;
  menu = false;
  selectIng = 0;
  rearmPauseable();
  virtualButton_create();
}

void obj_ingredientsBox::take() {
  BusinessDay& d = businessDay;
  const std::string id = d.ingredients[static_cast<std::size_t>(selectIng)];
  const bool failed = addIngredient(id);
  // The item is used up even when addIngredient() reports a failure; only the sound differs.
  deleteItem(uiGlobal.PlayerBackpack, ingredientItem(id), 1);
  update_ingredientsBox();
  close();
  refreshEnoughIngredients();
  playShopSound(failed ? "sfx_beveragesShop_failure" : "sfx_beveragesShop_get_ingredients");
}

void obj_ingredientsBox::step() {
  if (coreGlobal.gamePause) return;
  if (shopRoomKind() != ShopRoom::Business) {
    shop_station::step();
    return;
  }
  InteractiveEvent = usable();
  // Input is ignored while the strip slides, so one slide ends before the next begins.
  if (menu && moveDir == 0) {
    if (verbPressed("Left_Select")) moveDir = 1;
    if (verbPressed("Right_Select")) moveDir = -1;
    const int sel = static_cast<int>(selectIng);
    // menuSwitch is still false on the first step after opening, so the press that opened the menu
    // cannot also pick a topping. One with none left cannot be picked.
    if (menuSwitch && verbPressed("Interact") && sel >= 0 && sel < static_cast<int>(ingredientsData.size()) &&
        sel < static_cast<int>(businessDay.ingredients.size()) && ingredientsData[static_cast<std::size_t>(sel)].count > 0) {
      take();
      return;
    }
    if (verbPressed("Back")) {
      close();
      return;
    }
    menuSwitch = true;
  }
  // At least 1, so the remainders below never divide by zero.
  const int n = std::max(1, static_cast<int>(ingCount));
  if (moveDir != 0) {
    movePos = std::min(1.0, movePos + moveSpd * coreGlobal.Delta_time);
    movement = moveDir * 64 * easeOutExpo(movePos);
    if (movePos >= 1) {
      // The selection changes only when the slide ends, together with the offset's return to 0. Of
      // 5 toppings, a left move from 0 gives 4 and a right move gives 1.
      selectIng = moveDir > 0 ? (static_cast<int>(selectIng) + n - 1) % n : (static_cast<int>(selectIng) + 1) % n;
      moveDir = 0;
      movePos = 0;
      movement = 0;
    }
  }
}

void obj_ingredientsBox::cleanUp() {
  if (surface >= 0 && surface_exists(surface)) surface_free(surface);
  surface = -1;
  // A box removed while its menu is open still brings the usual touch buttons back.
  if (menu) virtualButton_create();
}

void obj_ingredientsBox::drawCarousel() {
  // Made on first use, and again whenever the surface no longer exists.
  if (!surface_exists(surface)) surface = surface_create(surfWidth, surfHeight);
  if (surface < 0) return;
  surface_set_target(surface);
  draw_clear(c_white);
  if (ingCount > 0) {
    const double textScale = localisation().language() == "Japanese" ? 0.6 : 0.4;
    for (int i = 0; i < cellCount; ++i) {
      const int t = toppingAt(i);
      if (t < 0 || t >= static_cast<int>(ingredientsData.size())) continue;
      const ToppingCell& cell = ingredientsData[static_cast<std::size_t>(t)];
      // Cell 0 starts one cell left of the surface, so a slide to the right brings it in instead
      // of leaving a gap.
      const double cx = (i - 1) * spriteSize + movement;
      const int spr = cell.picture.get(cell.sprite);
      if (spr >= 0) draw_sprite_ext(spr, 0, cx, 0, 2, 2, 0, cell.count > 0 ? c_white : c_grey, 1);
      hudDrawText(cx + 36, 36, fmt::format("{}", cell.count),
                  hudTextStyle(textScale, static_cast<std::uint32_t>(c_black)));
    }
  }
  surface_reset_target();
  // The band: ten columns of vertices, u across, v down, fading to 0.375 at both ends.
  const double left = x - 39.5, top = y - 31.5;
  // Ten columns of vertices enclose nine gaps, hence the minus 1 here and in u, which puts the
  // last column exactly on the right edge.
  const double seg = drawWidth / (segmentNum - 1);
  draw_primitive_begin_texture(pr_trianglestrip, surface_get_texture(surface));
  for (int c = 0; c < segmentNum; ++c) {
    const double u = static_cast<double>(c) / (segmentNum - 1);
    const double a = stripAlpha(c);
    draw_vertex_texture_colour(left + c * seg, top, u, 0, c_white, a);
    draw_vertex_texture_colour(left + c * seg, top + drawHeight, u, 1, c_white, a);
  }
  draw_primitive_end();
  const int frame = keptSprite<"spr_ingredientsBox_frame">();
  if (frame >= 0) draw_sprite(frame, 0, x, y - 24);
}

}  // namespace fw::game
