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
#include <memory>
#include <vector>

#include "engine/lights/handles.hpp"
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "game/dungeon/world/generator/dungeon_room.hpp"
#include "game/dungeon/world/generator/floor_build.hpp"
#include "game/dungeon/world/generator/floor_plan.hpp"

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
  FW_FIELD(bool, fixedLayout, false);   // the floor is the level's fixed layout

 public:
  // How a generator lays out and builds its floor; the earlier ones below answer otherwise.
  struct Rules {
    dungeon::PlanRules plan = dungeon::PlanRules::Live;
    dungeon::BuildRules build;
    bool levelLayouts = true;       // the level row's "Random" may ask for its fixed layout
    bool wallGrandchildOnly = false;  // only kinds whose parent's parent is par_wall block the path grid
    bool tellPasses = false;        // a message tells how many passes were thrown away
  };
  virtual Rules rules() const { return {}; }

 protected:
  // Lays out and builds one floor into the room. `again`: a later floor over the first,
  // whose objects, gates, occluders and path marks stay (the rooms are the new floor's).
  void generateNewDungeon(bool again);
  std::vector<InstanceId> madeObjects_;  // the instances the floors' cells made
  std::shared_ptr<const dungeon::PrefabLibrary> library_;  // the rooms' prefabs
};

// Earlier generators, kept for the rooms that stand them (room_Dungeon_old3, _old4):
//   _old4  the live generator without fixed layouts or the room-count test; cells' light and
//          window tiles are not read, hallways reach at most ROOM_SIZE_WIDTH.BIG cells into
//          a room, only grandchildren of par_wall block the path grid; T (while the developer
//          shortcuts are off: with them on, T ends the day) lays out another floor over it
//   _old3  as _old4 with five levels and random branching (floor_plan.hpp), no floor mask,
//          hallway floors on "Tiles_Ground"
// Both say, in a message that never blocks a run without a window, how many passes they threw
// away.
namespace room_size {
inline constexpr int kSmall = 16;   // ROOM_SIZE_WIDTH.SMALL, cells
inline constexpr int kMedium = 24;  // ROOM_SIZE_WIDTH.MEDIUM
inline constexpr int kBig = 32;     // ROOM_SIZE_WIDTH.BIG
}  // namespace room_size

class obj_randomDungeon_old4 : public obj_randomDungeon {
  FW_OBJECT(obj_randomDungeon_old4, obj_randomDungeon)
 public:
  void step() override;

 protected:
  Rules rules() const override;
};

class obj_randomDungeon_old3 : public obj_randomDungeon {
  FW_OBJECT(obj_randomDungeon_old3, obj_randomDungeon)
 protected:
  Rules rules() const override;
};

// The oldest generators (room_Dungeon_old2, room_Dungeon_old), reading the older prefab file
// data/DungeonRoomData_old.json (old_floor.hpp): the floor into "Tiles_test_1..3",
// "Collision", "HollowCollision" (and, _old2, "Ice"), "Tiles" cleared; every gate also in
// dungeonGlobal.gateList; each step, a room whose enemies are all gone is cleared. _old first
// destroys every instance that is neither run-wide nor tagged kTagKeep. A file that is
// missing, not JSON or gives no first room is one debug line, and the live generator lays out
// the floor instead. global.DunRoomData is left as it is.
class obj_randomDungeon_old2 : public obj_randomDungeon {
  FW_OBJECT(obj_randomDungeon_old2, obj_randomDungeon)
 public:
  void create() override;
  void step() override;
  void cleanUp() override;

 protected:
  virtual bool oldest() const { return false; }
};

class obj_randomDungeon_old : public obj_randomDungeon_old2 {
  FW_OBJECT(obj_randomDungeon_old, obj_randomDungeon_old2)
 protected:
  bool oldest() const override { return true; }
};

}  // namespace fw::game
