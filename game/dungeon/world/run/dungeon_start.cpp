/*
 * Starts the trips into and out of the dungeon by filling the target globals in coreGlobal and
 * then calling createTransition.
 */
#include "game/dungeon/world/run/dungeon_start.hpp"

#include "engine/runtime/runtime.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/core/globals.hpp"
#include "game/town/player/obj_player.hpp"

namespace fw::game {

void dungeonGame_start() {
  Runtime& r = rt();
  const int room = r.findRoom("room_Dungeon");
  // Leaving before any write keeps the previous targets intact when the room is missing.
  if (room < 0) return;
  coreGlobal.target_room = room;
  // Without a town player the position and direction targets keep their earlier values; only the
  // room changes.
  if (auto* p = r.first<obj_player>()) {
    coreGlobal.target_x = 0;
    coreGlobal.target_y = 0;
    coreGlobal.target_direction = p->direction;
  }
  createTransition();
}

void dungeonGame_exit() {
  Runtime& r = rt();
  const int room = r.findRoom("room_myroom");
  if (room < 0) return;
  coreGlobal.target_room = room;
  coreGlobal.target_x = 144;
  coreGlobal.target_y = 120;
  coreGlobal.target_direction = 0;
  createTransition();
}

}  // namespace fw::game
