#pragma once
// The floor plan of one night: rooms from the prefab library laid out as a tree joined by
// straight hallways, on a grid of cells (16 x 16 pixels each) the size of room_Dungeon.
//
// A pass lays out, in order:
//   the first room ("start") centred on the grid, map cell (5, 5), already cleared;
//   the main chain: each attempt grows a child from the newest room until one reaches the
//     level's deepest depth ("boss" while the story says so, else "finish");
//   branches: each attempt grows a child of a room drawn at random among those not full,
//     taking the special rooms the level wants at the child's depth first; a joint's names
//     are placed one as the child of the other;
//   a pass ends after kIterationMax failed attempts in a row.
// A candidate tries its parent's exit sides in random order; a side is taken when the
// candidate may be entered from the opposite side and passes, in order: the bounds, a
// one-cell ring around the room free of rooms and hallways, a one-cell ring around the
// hallway free of other rooms, a map cell of its own, and (branches) a depth below the
// deepest. A plan is accepted when the chain reached the deepest depth, no joint is half
// placed, every special room is placed and the room count is within the largest count;
// otherwise the next pass starts from scratch. After kPassCap passes the generator stops
// with a debug line and keeps the last plan that reached the deepest room.
//
// Every number is drawn from the Random given (the game passes its "dungeon floor" stream),
// so one seed gives one floor.
//
// Two earlier rule sets are kept beside these (PlanRules), for the rooms that stand the
// older generators:
//   Old4  the same passes, but a plan is accepted whatever its room count
//   Old3  no level data: five levels deep, no special rooms; a placed room hands the turn
//         back to its parent, every attempt may branch (1 in 4) to a random room that is
//         not full, and an attempt from a depth-5 room, or from a depth-4 room once a
//         depth-5 room exists, ends the pass; a pass is accepted once it holds a depth-5
//         room
//
// A fixed layout (planFixedFloor) places a level's named rooms, each next to the room the
// level's tree hangs it from, with the same sides, hallways and checks (no depth check);
// a room that finds no place in kIterationMax tries fails the attempt, which is made again
// from scratch, at most kFixedAttemptCap times.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/grid.hpp"
#include "engine/core/random.hpp"
#include "engine/core/value.hpp"
#include "game/dungeon/world/generator/room_data.hpp"

namespace fw::game::dungeon {

inline constexpr int kIterationMax = 50;
inline constexpr int kPassCap = 200;
inline constexpr int kHallwayLength = 5;
inline constexpr int kHallwayWidth = 3;
inline constexpr int kHallwayMark = 6;
inline constexpr int kNoRoom = -1;
inline constexpr int kFixedAttemptCap = 100;
inline constexpr double kFurnishChance = 0.5;

enum class PlanRules { Live, Old4, Old3 };

// Room states: not yet fought, gates shut while its enemies live, cleared.
enum RoomState : int { kRoomIdle = 0, kRoomFighting = 1, kRoomCleared = 2 };
// Map states: unseen, discovered (a neighbour was entered), visited, the player is in it.
enum MapState : int { kMapUnseen = 0, kMapDiscovered = 1, kMapVisited = 2, kMapCurrent = 3 };

struct PlannedRoom {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // cells, inclusive
  int width = 0, height = 0;
  int depth = 1;
  int neighborMax = 4;
  std::vector<int> neighbors;  // room indices: the parent first, then the children in order
  std::string particularRoom;  // the prefab a special entry demanded ("" none)
  std::string type;
  const Prefab* prefab = nullptr;
  int mapX = -1, mapY = -1;
  bool northHallway = false, westHallway = false, southHallway = false, eastHallway = false;
  // Side of the hallway to the parent, quarter turns from east: 0 east, 1 north, 2 west,
  // 3 south; -1 for the first room.
  int hallwayDir = -1;
  int roomState = kRoomIdle;
  int mapState = kMapUnseen;

  bool full() const { return static_cast<int>(neighbors.size()) >= neighborMax; }
};

struct PlannedHallway {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // cells, inclusive
  int width = 0, height = 0;           // as made; lengthening into the rooms keeps them
  int dir = 0;                         // side of the older room it leaves
  int startRoom = kNoRoom, endRoom = kNoRoom;  // older (parent), newer (child)
};

struct FloorPlan {
  std::vector<PlannedRoom> rooms;  // in placement order; rooms[0] is the first room
  std::vector<PlannedHallway> hallways;
  Grid<std::uint8_t> grid;  // 0 empty, 1..5 a room cell (its depth), 6 a hallway
  int passes = 0;
  bool accepted = false;  // false: the pass cap was reached
};

// The cells of a hallway of length L and width B leaving room `p` through side `d` at its
// offset oP, and the candidate `c` (of its width and height) at the far end, its door at its
// offset oC lined up: writes c's bounds, map cell, its hallway flag toward p and hallwayDir.
struct HallwayCells {
  int x1, y1, x2, y2;
};
HallwayCells besideThroughSide(const PlannedRoom& p, PlannedRoom& c, int d, int oP, int oC, int L, int B);

// `hasBoss`: the deepest room is a "boss" room, else a "finish" room. Old3 reads no level
// data: `level` is then ignored.
FloorPlan planFloor(const PrefabLibrary& lib, const DungeonLevel& level, int gridW, int gridH, Random& random,
                    bool hasBoss, int passCap = kPassCap, PlanRules rules = PlanRules::Live);

// A level's fixed layout, its tree read into walk order: each room with the room (an index
// into `rooms`) it hangs from and its depth. The tree's members are "room_0", "room_1" ...;
// a member is a prefab name or a nested tree. Names hang from the room current when their
// tree's walk began: the top tree's first name is the first room, the names of a nested tree
// hang from the name placed just before it. Left out, each with a debug line naming `where`
// and the member: a name that is no prefab, a name after the top tree's first (nothing to
// hang it from), a member that is neither a name nor a tree, a room deeper than five, and a
// nested tree whose room was left out. `rooms` is empty when the first member is not a
// prefab name: the level then has no usable fixed layout.
struct FixedRoom {
  std::string name;
  int parent = kNoRoom;
  int depth = 1;
};
struct FixedLayout {
  std::vector<FixedRoom> rooms;
};
FixedLayout parseFixedLayout(const Value& tree, const PrefabLibrary& lib, std::string_view where);

// Attempts of the whole layout until every room is placed; `accepted` false (with a debug
// line) when `attemptCap` attempts all failed, or the layout is empty.
FloorPlan planFixedFloor(const PrefabLibrary& lib, const FixedLayout& layout, int gridW, int gridH, Random& random,
                         int attemptCap = kFixedAttemptCap);

// Furnishing: a random floor's plain "normal" rooms (none a level asked for by name) may
// each be swapped, one in `chance`, for an "office" prefab of the same shape: the same size,
// the same sides to enter and leave by and the same door offsets, so the hallways and every
// other room stay where the plan put them. The room keeps its type "normal". The draws come
// from `random`, which the game keeps apart from the floor's own stream so that a seed lays
// out the same floor furnished or not. Returns how many rooms were swapped.
bool sameShape(const Prefab& a, const Prefab& b);
int furnishOffices(FloorPlan& plan, const PrefabLibrary& lib, Random& random, double chance = kFurnishChance);

}  // namespace fw::game::dungeon
