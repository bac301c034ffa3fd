/*
 * Notices the player passing from a hallway into a room, starts the room's fight behind shut gates
 * and opens them when the last enemy goes. Two flags carry this across the gates: trigger marks
 * the one touched last, isActi the one last passed. A step goes from touch to crossing, to waking
 * the room, to moving the map. dungeonRoom_enemyGone ends the cycle from the enemies' side.
 */
#include "game/dungeon/world/run/obj_gate.hpp"

#include <algorithm>

#include "engine/collision/instance_collision.hpp"
#include "engine/collision/instance_shape.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/dungeon/combat/player/obj_player_dungeonGame.hpp"
#include "game/dungeon/dungeon_globals.hpp"
#include "game/dungeon/world/generator/dungeon_room.hpp"
#include "game/dungeon/world/generator/obj_randomDungeon.hpp"
#include "game/dungeon/world/run/dungeon_sounds.hpp"
#include "game/dungeon/world/run/obj_dungeonGame.hpp"
#include "game/dungeon/world/run/obj_miniMap.hpp"

namespace fw::game {

namespace {

// A sprite of 6 frames gives 5; an unknown or empty one gives 0, never a negative index.
int lastFrame(int spr) {
  const SpriteMeta* m = assets().sprite(spr);
  return m ? std::max(0, m->frames - 1) : 0;
}

// Shuts or opens every gate of the room with one door sound.
void setRoomGates(int room, bool shut) {
  rt().each<obj_gate>([&](obj_gate& g) {
    if (g.contRoom == room) g.setShut(shut);
  });
  const char* sound = shut ? "sfx_combat_door_close" : "sfx_combat_door_open";
  // Skipped while the same sound still plays, so rooms changing close together do not stack it.
  if (!audio_is_playing(sound)) audio_play_randomPitch(sound, 0.7, 1.3);
}

}  // namespace

void obj_gate::create() {
  par_wall::create();
  sprite_index = keptSprite<"spr_gate_open">();
  // A new gate starts on the last frame of the opening animation, so it looks open without playing
  // it.
  image_index = lastFrame(sprite_index);
  image_speed = 0;
}

void obj_gate::setShut(bool shut) {
  Collider = shut;
  sprite_index = shut ? keptSprite<"spr_gate_close">() : keptSprite<"spr_gate_open">();
  image_index = 0;
  image_speed = 1;
  animating_ = true;
  // Opening leaves animationDone alone; only shutting clears it, and animationEnd sets it again.
  if (shut) animationDone = false;
}

void obj_gate::animationEnd() {
  image_index = lastFrame(sprite_index);
  image_speed = 0;
  // step derives image_speed from this flag, so clearing it is what keeps the finished animation
  // from starting over.
  animating_ = false;
  animationDone = true;
}

void obj_gate::map_state_change() {
  DungeonRoom* room = dungeonRoom(contRoom);
  if (!room) return;
  room->mapState = dungeon::kMapCurrent;
  if (auto* map = rt().first<obj_miniMap>()) {
    // The target is in pixels of the map drawing: mapX 3 with cells of 33 gives 99.
    map->targetX = room->mapX * map->cell_size;
    map->targetY = room->mapY * map->cell_size;
  }
  // Only neighbours are looked at: the one still marked current is the room just left and turns
  // visited, unseen ones turn discovered, and visited ones stay as they are.
  for (int n : room->neighbors)
    if (DungeonRoom* other = dungeonRoom(n)) {
      if (other->mapState == dungeon::kMapCurrent) other->mapState = dungeon::kMapVisited;
      else if (other->mapState == dungeon::kMapUnseen) other->mapState = dungeon::kMapDiscovered;
    }
  rt().each<obj_gate>([](obj_gate& g) { g.isActi = false; });
}

void obj_gate::step() {
  if (game_pause(*this)) return;
  image_speed = animating_ ? 1 : 0;
  // The player through the handle kept from the last step (its object's children count, as
  // the tests' stand-ins are): its place is all a gate reads of it.
  const Instance* player = runtime().firstKept(obj_player_dungeonGame::objectIndex(), player_);
  if (!player) return;
  const Instance& p = *player;
  if (!trigger && place_meeting(*this, x, y, CollisionTarget(p.id()))) {
    const InstanceId me = id();
    // One pass sets this gate and clears the others, so two gates never hold the trigger together.
    // Touching the gate at the hallway's other end hands it over.
    rt().each<obj_gate>([&](obj_gate& g) { g.trigger = g.id() == me; });
  }
  if (!trigger || isActi) return;
  bool inside = false;
  // y grows downward, so a north gate waits until the player is below its bottom edge and a south
  // gate until they are above its top. Standing in the opening is not yet inside.
  switch (gateDir) {
    case 0: inside = p.y > bbox_bottom(*this); break;
    case 1: inside = p.x > bbox_right(*this); break;
    case 2: inside = p.y < bbox_top(*this); break;
    default: inside = p.x < bbox_left(*this); break;
  }
  if (!inside) return;
  // Only an idle room wakes. Coming back to a fighting or cleared room skips this block and just
  // moves the map.
  if (DungeonRoom* room = dungeonRoom(contRoom); room && room->roomState == dungeon::kRoomIdle) {
    room_activate(*room);
    if (!room->enemyList.empty()) {
      room->roomState = dungeon::kRoomFighting;
      setRoomGates(contRoom, true);
    } else {
      // Nothing to fight: its sleepers wake and it counts as cleared for the rewards, though
      // not in the run's count of rooms cleared.
      room->roomState = dungeon::kRoomCleared;
    }
  }
  map_state_change();
  // Has to come after map_state_change, which clears isActi on all gates, this one included. Set
  // earlier, the flag would be lost and the passage would run again on the next step.
  isActi = true;
  if (auto* c = rt().first<obj_dungeonGame>(); c && c->hud) c->hud = false;
}

void dungeonRoom_enemyGone(int index, InstanceId enemy) {
  DungeonRoom* room = dungeonRoom(index);
  if (!room) return;
  auto& list = room->enemyList;
  const auto before = list.size();
  list.erase(std::remove(list.begin(), list.end(), enemy), list.end());
  // An unchanged size means the enemy was not on the list. Without that test, a second report of
  // the same enemy would find the list empty and count the room again.
  if (list.size() == before || !list.empty()) return;
  room->roomState = dungeon::kRoomCleared;
  setRoomGates(index, false);
  dungeonGlobal.clearRooms += 1;
}

}  // namespace fw::game
