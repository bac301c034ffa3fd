#include "game/shop/business/obj_beveragesShop_0_pendingTable.hpp"

#include "engine/gfx/draw.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/globals.hpp"
#include "game/shop/business/business_day.hpp"
#include "game/shop/business/obj_beveragesShop_controller.hpp"
#include "game/shop/business/obj_beveragesShop_employee.hpp"
#include "game/shop/business/shop_tables.hpp"
#include "game/shop/business/stations.hpp"
#include "game/town/player/obj_player.hpp"

namespace fw::game {

void obj_beveragesShop_0_pendingTable::create() {
  par_entity::create();
  if (sprite_index < 0) sprite_index = spriteOf("spr_pendingTable");
}

void obj_beveragesShop_0_pendingTable::step() {
  par_entity::step();
  if (coreGlobal.gamePause) return;
  // Only the older cut-scene room keeps what a cutscene gives the cart; elsewhere outside
  // the business rooms it is off.
  const ShopRoom room = shopRoomKind();
  if (room != ShopRoom::Business) {
    if (runtime().roomName() != "room_beveragesShop_cutScenes") InteractiveEvent = false;
    return;
  }
  const BusinessDay& d = businessDay;
  InteractiveEvent = !menu && (!d.carrying() || d.finishProduct);
  if (!menu) return;
  if (menuOpened) {  // the press that opened it
    menuOpened = false;
    return;
  }
  const int w = static_cast<int>(gridWidth), h = static_cast<int>(gridHeight);
  if (verbPressed("Left_Select")) selectedX = (static_cast<int>(selectedX) + w - 1) % w;
  if (verbPressed("Right_Select")) selectedX = (static_cast<int>(selectedX) + 1) % w;
  if (verbPressed("Up_Select")) selectedY = (static_cast<int>(selectedY) + h - 1) % h;
  if (verbPressed("Down_Select")) selectedY = (static_cast<int>(selectedY) + 1) % h;
  if (verbPressed("Interact")) {
    auto& cell = businessDay.cart(static_cast<int>(selectedX), static_cast<int>(selectedY));
    if (cell) {
      BusinessDay& day = businessDay;
      day.carryIngredients = cell->ingredients;
      day.ingredientSpr = cell->sprite;
      day.finishProduct = true;
      cell.reset();
      refreshEnoughIngredients();
      employee_get_target();
    }
    closeMenu();
    return;
  }
  if (verbPressed("Back")) closeMenu();
}

void obj_beveragesShop_0_pendingTable::endStep() { depth = -y; }

void obj_beveragesShop_0_pendingTable::closeMenu() {
  if (obj_player* p = townPlayer()) p->setState(obj_player::State::beveragesShop);
  menu = false;
  selectedX = selectedY = 0;
  rearmPauseable();
}

bool obj_beveragesShop_0_pendingTable::putDown() {
  BusinessDay& d = businessDay;
  const int cell = d.firstFreeCell();
  if (cell < 0) return false;
  d.pendingTable[static_cast<std::size_t>(cell)] = CartDrink{recipeOfPicture(d.ingredientSpr), d.ingredientSpr, d.carryIngredients};
  d.carryIngredients.clear();
  d.ingredientSpr.clear();
  d.finishProduct = false;
  refreshEnoughIngredients();
  employee_get_target();
  return true;
}

void obj_beveragesShop_0_pendingTable::interactive_event() {
  const BusinessDay& d = businessDay;
  if (menu) return;
  if (d.carrying()) {
    if (d.finishProduct) putDown();
    return;
  }
  menu = true;
  menuOpened = true;
  selectedX = selectedY = 0;
  if (obj_player* p = townPlayer()) p->setState(obj_player::State::lock);
  holdPauseable();
}

void obj_beveragesShop_0_pendingTable::draw() {
  if (sprite_index >= 0) {
    if (InteractiveEvent) {
      beginOutline(select, 1);
      draw_self();
      endOutline();
    } else {
      draw_self();
    }
  }
  if (shopRoomKind() == ShopRoom::Business) {
    const int cup = keptSprite<"spr_pendingTable_cup">();
    for (int row = 0; row < BusinessDay::kCartRows; ++row)
      for (int col = 0; col < BusinessDay::kCartColumns; ++col)
        if (businessDay.cart(col, row) && cup >= 0)
          draw_sprite(cup, 0, x + cupLeft + cupWidth * col, y + cupTop + cupHeight * row);
  }
  const int top = keptSprite<"spr_pendingTable_top">();
  if (top >= 0) draw_sprite(top, 0, x + topDrawX, y + topDrawY);
}

void obj_beveragesShop_0_pendingTable::drawMenu() {
  if (!surface_exists(surface)) surface = surface_create(surfWidth, surfHeight);
  if (surface < 0) return;
  surface_set_target(surface);
  draw_clear(c_white);
  const int back = keptSprite<"spr_pendingTable_cell">();
  for (int i = 0; i < BusinessDay::kCartRows; ++i)
    for (int j = 0; j < BusinessDay::kCartColumns; ++j) {
      const bool chosen = j == static_cast<int>(selectedX) && i == static_cast<int>(selectedY);
      if (back >= 0) draw_sprite_ext(back, 0, 64 * j, 64 * i, 2, 2, 0, chosen ? 4235519 : c_white, 1);
      if (const auto& cell = businessDay.cart(j, i)) {
        const int spr = cellPictures_[static_cast<std::size_t>(i * BusinessDay::kCartColumns + j)].get(cell->sprite);
        if (spr >= 0) draw_sprite_ext(spr, 0, 64 * j - 2, 64 * (i + 1) - 2, 2, 2, 0, c_white, 1);
      }
    }
  surface_reset_target();
  draw_surface_ext(surface, x + drawX, y + drawY, 0.25, 0.25, 0, c_white, 1);
}

void obj_beveragesShop_0_pendingTable::cleanUp() {
  if (surface >= 0 && surface_exists(surface)) surface_free(surface);
  surface = -1;
}

}  // namespace fw::game
