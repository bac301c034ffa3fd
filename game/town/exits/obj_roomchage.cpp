/*
 * Decides when an exit fires. Each step passes its guards, then writes the targets, then asks for
 * the wipe, so the request is complete before the wipe is created.
 */
#include "game/town/exits/obj_roomchage.hpp"

#include "engine/runtime/runtime.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/core/globals.hpp"

namespace fw::game {

// GameTime runs past 24 hours after midnight, so late windows must too: 22 to 26 gives 79200 to
// 93600, while 22 to 2 would never be open.
bool insideHours(double start, double end) {
  return start * 3600 <= coreGlobal.GameTime && coreGlobal.GameTime <= end * 3600;
}

bool obj_roomchage::open() const { return insideHours(timeSlot_start, timeSlot_end); }
bool obj_roomchage_old::open() const { return insideHours(timeSlot_start, timeSlot_end); }

void obj_roomchage::step() {
  if (room() < 0) return;
  Instance* player = playerInside();
  if (!player || !open() || runtime().exists<obj_transition>()) return;
  writeTargets(*player);
  createTransition();
}

void obj_roomchage_myroom::step() {
  if (room() < 0) return;
  Instance* player = playerInside();
  // The state is read only once a player is found, as townPlayerState takes a reference.
  if (!player || townPlayerState(*player) == "delivery" || runtime().exists<obj_transition>()) return;
  writeTargets(*player);
  createTransition();
}

void obj_roomchage_old::step() {
  if (room() < 0) return;
  Instance* player = playerInside();
  if (!player || !open()) return;
  writeTargets(*player);  // also under a running wipe: see the header
  createTransition();     // makes one only when none runs
}

}  // namespace fw::game
