/*
 * Stores the destination room, position and facing in the shared core globals first, then calls
 * createTransition, so the trip is fully described by the time the transition is requested.
 */
#include "game/dungeon/world/dungeon_start.hpp"

#include "engine/runtime/runtime.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/core/globals.hpp"
#include "game/town/player/obj_player.hpp"

namespace fw::game {

void dungeonGame_start() {
  Runtime& r = rt();
  const int room = r.findRoom("room_Dungeon");
  if (room < 0) return;
  coreGlobal.target_room = room;
  if (auto* p = r.first<obj_player>()) {
    coreGlobal.target_x = 0;
    coreGlobal.target_y = 0;
    coreGlobal.target_direction = p->direction;
  }
  createTransition();
}

}  // namespace fw::game
