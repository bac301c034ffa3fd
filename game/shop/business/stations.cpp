/*
 * Runs the counter stations: each step the kind of room and the drink in hand decide whether a
 * station is usable, and drawing shows the result as an outline or a frame. Using a station
 * changes the shared businessDay, where the carried ingredients are the source and the drink's
 * picture is worked out from them. Because that state is shared, filling a cup at one station
 * switches the others on or off at their next step.
 */
#include "game/shop/business/stations.hpp"

#include "engine/gfx/draw.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/globals.hpp"
#include "game/shop/business/business_day.hpp"
#include "game/shop/business/obj_beveragesShop_controller.hpp"
#include "game/shop/business/recipe_pictures.hpp"
#include "game/shop/business/shop_tables.hpp"
#include "game/town/player/obj_player.hpp"
#include "game/ui/ui_globals.hpp"

namespace fw::game {

// Rooms are told apart by exact name, so a new or renamed business room counts as Other and its
// stations stay off until it is listed here.
ShopRoom shopRoomKind() {
  const std::string& room = rt().roomName();
  if (room == "room_beveragesShop_0" || room == "room_beveragesShop") return ShopRoom::Business;
  if (room == "room_beveragesShop_0_cutScenes" || room == "room_beveragesShop_cutScenes") return ShopRoom::Cutscene;
  return ShopRoom::Other;
}

namespace {

// The preparation room's shop buttons, where they exist.
void setShopButtonsActive(bool on) {
  const int buttons = keptObject<"par_button_beveragesShop">();
  if (buttons < 0) return;
  rt().forEach(buttons, [on](Instance& b) { b.setVar("activation", on); });
}

}  // namespace

bool inOldBusinessRoom() { return rt().roomName() == "room_beveragesShop"; }

void beginOutline(bool selected, double tolerance) {
  shader_set_outline(1, selected ? c_yellow : c_white, 1, tolerance);
}

void endOutline() { shader_reset(); }

shop_station::shop_station() { Collider = false; }

// A sprite set in the room wins over picture(). The second test skips the lookup for stations
// whose picture() is the empty default.
void shop_station::create() {
  par_entity::create();
  if (sprite_index < 0 && *picture()) sprite_index = spriteOf(picture());
}

void shop_station::step() {
  switch (shopRoomKind()) {
    case ShopRoom::Business: InteractiveEvent = usable(); break;
    // Nothing is assigned for a station that keeps its state; writing here every step would
    // overwrite what the cutscene set.
    case ShopRoom::Cutscene:
      if (!keepsInCutscene()) InteractiveEvent = false;
      break;
    case ShopRoom::Other: InteractiveEvent = false; break;
  }
}

void shop_station::draw() {
  if (sprite_index < 0) return;
  if (InteractiveEvent) {
    beginOutline(select, outlineTolerance);
    draw_self();
    // The outline shader has to be reset right after the sprite, or later draws would be outlined
    // too.
    endOutline();
  } else {
    draw_self();
  }
}

// The id is appended before the picture is computed, since the picture depends on the whole list.
// With a controller the work goes through get_ingredientSpr; without one the picture and the
// finished flag are derived here. A failed drink stays in hand.
bool shop_station::addIngredient(const std::string& id) {
  BusinessDay& d = businessDay;
  d.carryIngredients.push_back(id);
  if (obj_beveragesShop_controller* c = shopController()) d.ingredientSpr = c->get_ingredientSpr();
  else {
    d.ingredientSpr = drinkPicture(d.carryIngredients);
    d.finishProduct = isFinishedPicture(d.ingredientSpr);
  }
  return d.ingredientSpr == kFailureDrink;
}

bool obj_cups::usable() const { return !businessDay.carrying(); }

void obj_cups::interactive_event() {
  // usable() was evaluated in an earlier step, so the hands are checked again; otherwise a second
  // cup could be added to a drink already begun.
  if (businessDay.carrying()) return;
  addIngredient("Ingredient_0000");
  playShopSound("sfx_beveragesShop_get");
}

bool par_liquidTap::usable() const { return businessDay.carrying(); }

void par_liquidTap::interactive_event() {
  if (!businessDay.carrying()) return;
  // The ingredient is added even when it spoils the drink; the result only picks the sound.
  const bool failed = addIngredient(ingredient);
  playShopSound(failed ? "sfx_beveragesShop_failure" : "sfx_beveragesShop_get_liquid");
}

void obj_sink::interactive_event() {
  if (!businessDay.carrying()) return;
  businessDay.carryIngredients.clear();
  // Runs after the list is cleared so that the refresh sees empty hands.
  refreshEnoughIngredients();
  playShopSound("sfx_beveragesShop_get_liquid");
}

bool obj_cashRegister::keepsInCutscene() const { return rt().roomName() == "room_beveragesShop_cutScenes"; }

bool obj_menu::usable() const { return inOldBusinessRoom() && !showing; }

// While the board is open the shared step is skipped, as it could switch the station back on under
// the board. Closing undoes what opening did: pause, flag, menu permission and shop buttons.
// InteractiveEvent stays false through the closing step, and the shared rule takes over again on
// the next one.
void obj_menu::step() {
  if (showing) {
    InteractiveEvent = false;
    if (verbPressed("Back") || verbPressed("Interact")) {
      coreGlobal.gamePause = false;
      showing = false;
      rearmPauseable();
      setShopButtonsActive(true);
    }
    return;
  }
  shop_station::step();
}

// The pause set here lasts until step() sees Back or Interact, so this object's step has to keep
// running while the game is paused.
void obj_menu::interactive_event() {
  if (showing) return;
  coreGlobal.gamePause = true;
  showing = true;
  holdPauseable();
  setShopButtonsActive(false);
}

void obj_menu::drawGui() {
  if (!showing) return;
  const int board = spriteOf("spr_menu_board");
  if (board >= 0) draw_sprite_ext(board, 0, 0, 0, 4, 4, 0, c_white, 1);
}

bool par_oldTap::usable() const { return inOldBusinessRoom() && businessDay.carrying(); }

void par_oldTap::interactive_event() {
  if (!businessDay.carrying()) return;
  addIngredient(ingredient);
}

// The frame follows the same two flags as the outline: off gives 0, usable 1, usable and selected
// 2. A selected tap that is off still shows 0.
void obj_liquidMilkTea::draw() {
  if (sprite_index < 0) return;
  draw_sprite_ext(sprite_index, InteractiveEvent ? (select ? 2 : 1) : 0, x, y, image_xscale, image_yscale, image_angle,
                  image_blend, image_alpha);
}

}  // namespace fw::game
