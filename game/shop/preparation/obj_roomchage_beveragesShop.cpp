/*
 * Sends a player standing in the open shop's doorway to the target room, writing the targets
 * before the transition is created.
 */
#include "game/shop/preparation/obj_roomchage_beveragesShop.hpp"

#include "engine/runtime/runtime.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/shop/shop_globals.hpp"

namespace fw::game {

void obj_roomchage_beveragesShop::step() {
  if (room() < 0 || !shopGlobal.open_beveragesShop) return;
  Instance* player = playerInside();
  if (!player || runtime().exists<obj_transition>()) return;
  writeTargets(*player);
  createTransition();
}

}  // namespace fw::game
