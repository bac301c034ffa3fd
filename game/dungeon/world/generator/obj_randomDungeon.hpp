#pragma once
// obj_randomDungeon: the floor of the night's run, made entirely in its create event (the
// floor exists before the room's first step): the prefab library and the level row are read,
// a plan is drawn from the "dungeon floor" random stream (floor_plan.hpp) and built
// (floor_build.hpp), then written into room_Dungeon:
//   tile layers   the eleven floor layers (and "Tiles_1") cleared, then painted
//   objects       each one a prefab cell names, made at its cell, then its contRoom set;
//                 solid kinds (par_wall) block the path cells their mask covers; sleepers
//                 are listed in their room and put to sleep (not in the start room); enemies
//                 listed in their room; a name that is no object is one debug line
//   gates         two per hallway, in their rooms' walls, their cells blocked
//   path grid     dungeonGlobal.aStarMap, one cell per floor cell
//   occluders     one per wall cell, made on the room's obj_bulb renderer (dungeonOccluders)
// Clean-up (the room's end) drops the path grid and the occluders.
//
// A prefab file that could not be used leaves no floor: the run then ends at once (the
// controller sends the player home).
#include <vector>

#include "engine/lights/handles.hpp"
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "game/dungeon/world/generator/dungeon_room.hpp"
#include "game/dungeon/world/generator/floor_build.hpp"

namespace fw::game {

class obj_randomDungeon : public Instance {
  FW_OBJECT(obj_randomDungeon, Instance)
 public:
  void create() override;
  void cleanUp() override;
  void draw() override {}

  std::vector<DungeonRoom> roomList;  // the first entry is the first room
  std::vector<dungeon::PlannedHallway> hallwayList;
  Grid<std::uint8_t> dungeon;  // 0 empty, 1..5 a room cell (its depth), 6 a hallway
  std::vector<dungeon::WallOccluder> occluders;
  std::vector<lights::OccluderId> dungeonOccluders;  // the walls' occluders on obj_bulb's renderer
  std::vector<dungeon::GatePlacement> gatePlaces;
  std::vector<InstanceId> gates;
  FW_FIELD(int, passes, 0);             // passes the plan took
  FW_FIELD(bool, generateComplete, false);  // a floor was built
};

}  // namespace fw::game
