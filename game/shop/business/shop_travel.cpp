/*
 * Carries out the shop's room changes and one item gift. A trip looks its room up first and
 * returns before touching anything if it is missing, then fills the shared travel target in
 * coreGlobal and starts the transition. The trip to the recipe room also stores the current room,
 * which the trip back depends on.
 */
#include "game/shop/business/shop_travel.hpp"

#include "engine/core/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/localisation.hpp"
#include "game/story/notification/par_notification.hpp"
#include "game/town/player/obj_player.hpp"
#include "game/ui/items/item_slots.hpp"
#include "game/ui/ui_globals.hpp"
#include "game/story/story_globals.hpp"
#include "game/shop/shop_globals.hpp"
#include "game/shop/preparation/obj_beveragesShop_controller_preparation.hpp"

namespace fw::game {

namespace {

// Only records where the player should stand after the room change; the player instance in the
// current room is not moved.
void placeTownPlayer(double x, double y, double direction) {
  coreGlobal.target_x = x;
  coreGlobal.target_y = y;
  coreGlobal.target_direction = direction;
}

// The preparation room's controller learns that the player left for the recipe room (it
// leaves the camera fixed at its room end).
void tellPreparationController() {
  if (auto* c = rt().first<obj_beveragesShop_controller_preparation>()) c->toBartending = true;
}

}  // namespace

void beveragesShop_bartending() {
  Runtime& r = rt();
  const int room = r.findRoom("room_beveragesShop_bartending_new");
  if (room < 0) return;
  // Must be taken before the room changes, as it is the only record of where beveragesShop_back
  // returns to.
  shopGlobal.last_room_beveragesShop = r.room();
  coreGlobal.target_room = room;
  if (r.exists<obj_player>()) placeTownPlayer(-10, -10, 270);
  if (r.roomName() == "room_beveragesShop_0_preparation") tellPreparationController();
  createTransition();
}

void beveragesShop_start() {
  Runtime& r = rt();
  const int room = r.findRoom("room_beveragesShop_0");
  if (room < 0) return;
  coreGlobal.target_room = room;
  // Reactivation comes before the existence check so that a player deactivated earlier can be
  // found and given its new position.
  r.activateObject(obj_player::objectIndex());
  if (r.exists<obj_player>()) placeTownPlayer(156, 64, 270);
  createTransition();
}

void beveragesShop_back() {
  Runtime& r = rt();
  const int room = shopGlobal.last_room_beveragesShop;
  // The stored index may be -4 when no recipe-room trip was made, so it is checked against the
  // room definitions before it becomes the target.
  if (!r.roomDef(room)) {
    log::debugf("beveragesShop_back: no room {} to go back to", room);
    return;
  }
  coreGlobal.target_room = room;
  placeTownPlayer(156, 64, 270);
  r.each<obj_player>([](obj_player& p) { p.setState(obj_player::State::idle); });
  if (storyGlobal.guide) shopGlobal.UI_beveragesShop = 1;
  createTransition();
}

// The off-work flags are set only once the room is found, so a failed trip doesn't mark the day as
// worked. They are set on every successful call, whatever the transition does.
void beveragesShop_exit() {
  Runtime& r = rt();
  const int room = r.findRoom("room_beveragesShop_0_preparation");
  if (room < 0) return;
  coreGlobal.target_room = room;
  placeTownPlayer(156, 64, 270);
  r.each<obj_player>([](obj_player& p) { p.setState(obj_player::State::idle); });
  createTransition();
  storyGlobal.guideUI_offWork = true;
  storyGlobal.guideUI_offWork_businessRegion = true;
  storyGlobal.guideUI_offWork_myroom = true;
}

// Leaves the player's target position and direction as the previous trip set them.
void beveragesShop_cutScenes() {
  Runtime& r = rt();
  const int room = r.findRoom("room_beveragesShop_0_cutScenes");
  if (room < 0) return;
  coreGlobal.target_room = room;
  createTransition();
}

// Room for five is tested before adding: with space for 4 the backpack stays unchanged and only
// the "full" toast appears.
void get_ten_boba() {
  // addItem takes all five or none: a backpack without room for them says so instead of
  // announcing pearls that never arrived.
  if (itemCapacity(uiGlobal.PlayerBackpack, "Items_0100") < 5) {
    show_text_notification(loc("notic_backpackFull"), 0, 0.5, 20, 10, 5);
    return;
  }
  addItem(uiGlobal.PlayerBackpack, "Items_0100", 5);
  show_text_notification(loc("notic_obtained") + " " + loc("ingredient_boba") + " × 5", 0, 0.5, 20, 10, 5);
}

}  // namespace fw::game
