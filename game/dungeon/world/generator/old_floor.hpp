#pragma once
// The oldest floor generators' plan and build, from the older prefab file
// (data/DungeonRoomData_old.json, seven values a cell, rooms 16 or 24 cells wide):
//
//   plan   the generator picks each room's width (ROOM_SIZE_WIDTH.SMALL or .MEDIUM) and the
//          room takes a prefab of its type that wide, ceil(w x 0.5625) cells high; hallways
//          are 10 to 15 cells long and 3 wide; every attempt may branch (1 in 4) to a random
//          room that is not full; a room at depth 5, or at depth 4 once a depth-5 room exists,
//          grows nothing. A candidate is refused one column (row) nearer the grid's far edge
//          than on the live floor.
//            Old2  the first room centred, small; the room grown from a depth-4 room is medium
//                  while the story has a boss, small otherwise; sides from the parent's
//                  "exit_dir", a candidate whose "enter_dir" lacks the side of travel ends the
//                  attempt; no two rooms on one map cell; passes repeat until one holds a
//                  depth-5 room (at most kPassCap, then the last pass is kept with a line)
//            Old   the first room anywhere on the grid; small or medium at even odds; all four
//                  sides, no door or map-cell test; one pass, kept whatever it holds
//   build  rooms into "Tiles_test_1..3", "Collision", "HollowCollision" and (Old2) "Ice";
//          hallways lengthened into the rooms (at most ROOM_SIZE_WIDTH.BIG cells), painted
//          with the older tile set (floor 101 on "Tiles_test_2"; walls 146, 170, 172, 173,
//          148, 149, 196, 197) and given two gates, mirrored as the older gate sprite stands;
//          every cell with a collision or hollow-collision tile blocked in the path grid.
//          No floor mask and no light occluders.
//
// Room depths are 1..5 and neighbours are counted as on the live floor.
#include <array>
#include <vector>

#include "engine/core/grid.hpp"
#include "engine/core/random.hpp"
#include "game/dungeon/world/generator/floor_build.hpp"
#include "game/dungeon/world/generator/floor_plan.hpp"
#include "game/dungeon/world/generator/room_data.hpp"

namespace fw::game::dungeon {

enum class OldRules { Old2, Old };

inline constexpr int kRoomSmall = 16;   // ROOM_SIZE_WIDTH.SMALL, cells
inline constexpr int kRoomMedium = 24;  // ROOM_SIZE_WIDTH.MEDIUM
inline constexpr int kRoomBig = 32;     // ROOM_SIZE_WIDTH.BIG: the hallways' reach into a room
inline constexpr int kOldHallwayMin = 10, kOldHallwayMax = 15;

// ceil(w x 0.5625)
constexpr int oldRoomHeight(int w) { return (w * 9 + 15) / 16; }

FloorPlan planOldFloor(const PrefabLibrary& lib, int gridW, int gridH, Random& random, bool hasBoss, OldRules rules,
                       int passCap = kPassCap);

enum OldLayer : int { kOldTest1, kOldTest2, kOldTest3, kOldCollision, kOldHollowCollision, kOldIce, kOldLayers };
inline constexpr const char* kOldLayerNames[kOldLayers] = {"Tiles_test_1", "Tiles_test_2",    "Tiles_test_3",
                                                           "Collision",    "HollowCollision", "Ice"};

// A gate of the older floors: as GatePlacement, mirrored by its scales.
struct OldGate : GatePlacement {
  double xscale = 1, yscale = 1;
};

struct OldFloorBuild {
  std::array<Grid<int>, kOldLayers> layers;
  Grid<std::uint8_t> blocked;
  std::vector<CellObject> objects;
  std::vector<OldGate> gates;
};

OldFloorBuild buildOldFloor(FloorPlan& plan, OldRules rules);

}  // namespace fw::game::dungeon
