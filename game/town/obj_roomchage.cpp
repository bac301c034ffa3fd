/*
 * Sends the player to another room when it stands in an exit. The target is resolved once at
 * creation, and each step then tests the player's box and the virtual opensFor, which the house
 * exits override. The travel target is filled in before the wipe starts, and the player reads it
 * at room start.
 */
#include "game/town/obj_roomchage.hpp"

#include <cmath>

#include "engine/collision/sprite_shape.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/core/globals.hpp"
#include "engine/collision/instance_shape.hpp"
#include "game/town/obj_player.hpp"

namespace fw::game {

collision::Box townPlayerBox(const Instance& player) {
  if (auto box = collision::instanceBox(player)) return *box;
  // Without a mask sprite the player stands for a 16-pixel box around its position.
  return {player.x - 8, player.y - 8, player.x + 7, player.y + 7};
}

// Both edges are inclusive, hence the minus 1: x 32 with width 16 covers pixels 32 to 47.
collision::Box obj_roomchage::area() const { return {x, y, x + width - 1, y + height - 1}; }

void obj_roomchage::create() {
  Runtime& r = runtime();
  if (target_room.isString()) {
    room_ = r.findRoom(target_room.str());  // writes the debug line for an unknown name
  } else if (target_room.isNumber() && r.roomDef(static_cast<int>(target_room.real()))) {
    room_ = static_cast<int>(target_room.real());
  } else {
    room_ = -4;
    log::debugf("{} at ({}, {}): no room {} to lead to", object_name(), x, y, target_room.debugString());
  }
}

// Both ends count; the default slot 0 to 26 reaches 93600, exactly where the day clock stops.
bool obj_roomchage::opensFor(const obj_player&) const {
  return timeSlot_start * 3600 <= coreGlobal.GameTime && coreGlobal.GameTime <= timeSlot_end * 3600;
}

bool obj_roomchage_myroom::opensFor(const obj_player& player) const {
  return !player.is(obj_player::State::delivery);
}

void obj_roomchage::step() {
  if (room_ < 0) return;
  Runtime& r = runtime();
  // Without this test, a player still standing in the area would start another wipe.
  if (r.exists<obj_transition>()) return;
  obj_player* p = r.first<obj_player>();
  if (!p || !collision::boxesOverlap(area(), townPlayerBox(*p)) || !opensFor(*p)) return;
  coreGlobal.target_room = room_;
  coreGlobal.target_x = target_x;
  coreGlobal.target_y = target_y;
  coreGlobal.target_direction = p->direction;
  createTransition();
}


}  // namespace fw::game
