#pragma once
// The rooms of the floor being played, as the gates, the minimap and the enemies read them
// through the `contRoom` link (an index into obj_randomDungeon's room list) that every
// object made from a prefab cell, and every gate, carries.
//
// Tags a kind of object declares for the floor builder:
//   kTagWaitForActi  its instances sleep until their room is entered (never in the start room)
//   kTagEnemy        its instances are the room's enemies; the room is cleared when the last
//                    of them is gone (dungeonRoom_enemyGone)
#include <string_view>
#include <vector>

#include "engine/runtime/ids.hpp"
#include "game/dungeon/world/generator/floor_plan.hpp"

namespace fw::game {

struct DungeonRoom : dungeon::PlannedRoom {
  std::vector<InstanceId> waitForActiList;  // asleep until the room is entered
  std::vector<InstanceId> enemyList;        // the enemies still alive
};

//   kTagKeep         the oldest floor generator leaves its instances standing when it clears
//                    the room for its floor (the generators, the run-wide objects and the
//                    room's controllers carry it)
enum DungeonObjectTag : unsigned { kTagWaitForActi = 1u, kTagEnemy = 2u, kTagKeep = 4u };
// Declares the tags of a kind by its object name (its children carry them too).
void tagDungeonObject(std::string_view objectName, unsigned tags);
// The tags of an object and its ancestors.
unsigned dungeonObjectTags(int objectIndex);

// The room of that index on the current floor; none without a floor or out of range.
DungeonRoom* dungeonRoom(int index);
// Wakes every sleeper of the room, in list order; the list stays as it is.
void room_activate(DungeonRoom& room);

}  // namespace fw::game
