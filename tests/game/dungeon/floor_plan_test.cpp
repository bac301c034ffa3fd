// The floor generator's rules: the first room, the chain to the deepest room, branches with
// the level's special rooms and joints, the placement checks, acceptance and the pass cap.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "game/dungeon/world/generator/floor_plan.hpp"
#include "tests/game/dungeon/dungeon_fixtures.hpp"

namespace d = fw::game::dungeon;
using fw::Value;

namespace {

constexpr int kGrid = 208;

// One list of special rooms per depth, index 0 being depth 1. The reward entries sit at indices 1
// and 2, so the tests expect one reward room at depth 2 and one at depth 3. The false marks an
// entry that is not a joint.
d::DungeonLevel shippedLevel() {
  d::DungeonLevel l;
  l.maxDepth = 4;
  l.minCount = 6;
  l.maxCount = 14;
  l.specialRooms = {{}, {{{"reward"}, false}}, {{{"reward"}, false}}, {}};
  return l;
}

// Callers may give fewer lists than depths: resize pads with empty ones up to maxDepth, so
// level(4, {{}, x}) has x at depth 2 and nothing at depths 3 and 4. Lists beyond maxDepth are
// dropped. The room counts keep the defaults of DungeonLevel.
d::DungeonLevel level(int maxDepth, std::vector<std::vector<d::SpecialEntry>> special = {}) {
  d::DungeonLevel l;
  l.maxDepth = maxDepth;
  l.specialRooms = std::move(special);
  l.specialRooms.resize(static_cast<std::size_t>(maxDepth));
  return l;
}

// Each call seeds its own generator, so equal arguments replay the same draws. Tests rely on this
// to compare two plans of one seed. The plan's rooms point at prefabs, so lib has to outlive the
// result when those are read.
d::FloorPlan plan(const d::PrefabLibrary& lib, const d::DungeonLevel& l, std::uint64_t seed, bool boss = false,
                  int cap = d::kPassCap) {
  fw::Random r(seed);
  return d::planFloor(lib, l, kGrid, kGrid, r, boss, cap);
}

int chainDepth(const d::FloorPlan& p, int i) { return p.rooms[static_cast<std::size_t>(i)].depth; }

}  // namespace

TEST(FloorPlan, TheShippedLevelGivesATreeThatKeepsEveryPlacementRule) {
  const d::PrefabLibrary lib = fw::test::shippedPrefabs();
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    const d::FloorPlan p = plan(lib, shippedLevel(), seed);
    // An assertion, not an expectation: the rules below are promised for accepted plans only, so a
    // plan that ran into the cap ends the test here.
    ASSERT_TRUE(p.accepted);
    // The chain puts at least one room on each of the depths 1 to 4.
    ASSERT_GE(p.rooms.size(), 4u);
    EXPECT_LE(p.rooms.size(), 14u);
    const d::PlannedRoom& first = p.rooms[0];
    EXPECT_EQ(first.type, "start");
    // The first room is centred with integer division: (208 - 15) / 2 + 1 = 96 + 1 = 97 for x, and
    // (208 - 13) / 2 + 1 = 97 + 1 = 98 for y.
    EXPECT_EQ(first.x1, (kGrid - 15) / 2 + 1);
    EXPECT_EQ(first.y1, (kGrid - 13) / 2 + 1);
    EXPECT_EQ(first.mapX, 5);
    EXPECT_EQ(first.mapY, 5);
    EXPECT_EQ(first.roomState, d::kRoomCleared);
    EXPECT_EQ(first.mapState, d::kMapCurrent);
    // The first room has no parent, so no hallway leads into it; rooms that have one carry 0 to 3
    // here.
    EXPECT_EQ(first.hallwayDir, -1);
    int deepest = 0, rewards = 0;
    std::set<std::pair<int, int>> cells;
    for (std::size_t i = 0; i < p.rooms.size(); ++i) {
      const d::PlannedRoom& r = p.rooms[i];
      EXPECT_TRUE(cells.insert({r.mapX, r.mapY}).second) << "two rooms on one map cell";
      // The parent counts as a neighbour too, so a room with neighborMax 3 has space for two
      // children at most.
      EXPECT_LE(static_cast<int>(r.neighbors.size()), r.neighborMax);
      if (r.type == "finish") {
        ++deepest;
        EXPECT_EQ(r.depth, 4);
      }
      if (r.type == "reward") {
        ++rewards;
        EXPECT_TRUE(r.depth == 2 || r.depth == 3);
      }
      if (i > 0) {
        // The parent is the first entry in neighbors. A parent at depth 2 gives 3, and min keeps
        // the expected value from passing the deepest level, 4.
        EXPECT_EQ(r.depth, std::min(chainDepth(p, r.neighbors[0]) + 1, 4)) << "depth is the parent's + 1";
        // Only children of room 0, where the player stands, start out discovered.
        EXPECT_EQ(r.mapState, r.neighbors[0] == 0 ? d::kMapDiscovered : d::kMapUnseen);
        EXPECT_EQ(r.roomState, d::kRoomIdle);
      }
      // No other room or hallway in the ring around a room.
      for (std::size_t j = 0; j < p.rooms.size(); ++j) {
        if (j == i) continue;
        const d::PlannedRoom& o = p.rooms[j];
        // Being apart on one axis is enough. With r.x1 = 97, a room on the left passes when its x2
        // is at most 95, which leaves column 96 empty between them.
        EXPECT_TRUE(o.x2 < r.x1 - 1 || o.x1 > r.x2 + 1 || o.y2 < r.y1 - 1 || o.y1 > r.y2 + 1) << i << " " << j;
      }
    }
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(rewards, 2);
    for (const d::PlannedHallway& h : p.hallways) {
      // The product is 15 both for a hallway running sideways (5 by 3) and for one running up or
      // down (3 by 5), so the direction need not be looked at.
      EXPECT_EQ(h.width * h.height, 15) << "five cells long, three wide";
      // A hallway keeps a cell away from every room but its two.
      for (std::size_t j = 0; j < p.rooms.size(); ++j) {
        // The two rooms it joins touch its ends, so the ring test would fail for them.
        if (static_cast<int>(j) == h.startRoom || static_cast<int>(j) == h.endRoom) continue;
        const d::PlannedRoom& o = p.rooms[j];
        EXPECT_TRUE(o.x2 < h.x1 - 1 || o.x1 > h.x2 + 1 || o.y2 < h.y1 - 1 || o.y1 > h.y2 + 1);
      }
    }
  }
}

TEST(FloorPlan, OneSeedGivesOneFloorAndOtherSeedsOthers) {
  const d::PrefabLibrary lib = fw::test::shippedPrefabs();
  // Flattens the rooms into one list of numbers in plan order, so two floors are equal only if the
  // same rooms were placed in the same order at the same positions.
  auto shape = [&](std::uint64_t seed) {
    std::vector<int> s;
    for (const d::PlannedRoom& r : plan(lib, shippedLevel(), seed).rooms) s.insert(s.end(), {r.x1, r.y1, r.mapX});
    return s;
  };
  EXPECT_EQ(shape(7), shape(7));
  std::set<std::vector<int>> seen;
  for (std::uint64_t seed = 1; seed <= 10; ++seed) seen.insert(shape(seed));
  // Up to two of the ten seeds may repeat a floor already seen.
  EXPECT_GE(seen.size(), 8u);
}

TEST(FloorPlan, HallwaysLeaveTheParentOnTheSideThatFacesTheChild) {
  const d::PrefabLibrary lib = fw::test::shippedPrefabs();
  const d::FloorPlan p = plan(lib, shippedLevel(), 3);
  for (const d::PlannedHallway& h : p.hallways) {
    const d::PlannedRoom& a = p.rooms[static_cast<std::size_t>(h.startRoom)];
    const d::PlannedRoom& b = p.rooms[static_cast<std::size_t>(h.endRoom)];
    EXPECT_EQ(b.neighbors.front(), h.startRoom);
    // x grows to the east and y to the south, with both ends of a range inclusive. For a parent
    // with x1 = 97, a west hallway covers x 92 to 96 and the child ends at x2 = 91. The child's
    // hallwayDir uses its own numbering, checked in each case: 0 west, 1 south, 2 east, 3 north.
    switch (h.dir) {
      case d::kWest:
        EXPECT_EQ(h.x2, a.x1 - 1);
        EXPECT_EQ(h.x1, b.x2 + 1);
        EXPECT_EQ(b.hallwayDir, 0);
        break;
      case d::kEast:
        EXPECT_EQ(h.x1, a.x2 + 1);
        EXPECT_EQ(h.x2, b.x1 - 1);
        EXPECT_EQ(b.hallwayDir, 2);
        break;
      case d::kNorth:
        EXPECT_EQ(h.y2, a.y1 - 1);
        EXPECT_EQ(h.y1, b.y2 + 1);
        EXPECT_EQ(b.hallwayDir, 3);
        break;
      default:
        EXPECT_EQ(h.y1, a.y2 + 1);
        EXPECT_EQ(h.y2, b.y1 - 1);
        EXPECT_EQ(b.hallwayDir, 1);
        break;
    }
    // Every cell must still hold the hallway mark at the end, so nothing placed later may have
    // written over it.
    for (int x = h.x1; x <= h.x2; ++x)
      for (int y = h.y1; y <= h.y2; ++y) EXPECT_EQ(p.grid.at(x, y), d::kHallwayMark);
  }
}

TEST(FloorPlan, TheDeepestRoomIsTheBossRoomWhileTheStorySaysSo) {
  const d::PrefabLibrary lib = fw::test::shippedPrefabs();
  for (bool boss : {false, true}) {
    const d::FloorPlan p = plan(lib, shippedLevel(), 11, boss);
    int found = 0;
    for (const d::PlannedRoom& r : p.rooms) found += r.type == (boss ? "boss" : "finish");
    EXPECT_EQ(found, 1) << boss;
  }
}

TEST(FloorPlan, DepthTwoIsTheFirstRoomAndTheExitOnly) {
  const d::PrefabLibrary lib = fw::test::shippedPrefabs();
  const d::FloorPlan p = plan(lib, level(2), 5);
  ASSERT_TRUE(p.accepted);
  ASSERT_EQ(p.rooms.size(), 2u);
  EXPECT_EQ(p.rooms[1].type, "finish");
  // The exit's single place is taken by its parent, which makes it a dead end.
  EXPECT_EQ(p.rooms[1].neighborMax, 1);
  EXPECT_EQ(p.rooms[0].neighborMax, 2);
  EXPECT_EQ(p.rooms[1].mapState, d::kMapDiscovered);
}

TEST(FloorPlan, AJointPlacesItsSecondRoomAsTheFirstOnesChild) {
  const d::PrefabLibrary lib = fw::test::shippedPrefabs();
  // The true makes the pair a joint: the first name goes to depth 2, where the list stands, and
  // the second to depth 3, still above the deepest level.
  const d::FloorPlan p = plan(lib, level(4, {{}, {{{"reward_skills", "reward_bullet"}, true}}}), 9);
  ASSERT_TRUE(p.accepted);
  int skills = -1, bullet = -1;
  for (std::size_t i = 0; i < p.rooms.size(); ++i) {
    if (p.rooms[i].prefab->name == "reward_skills") skills = static_cast<int>(i);
    if (p.rooms[i].prefab->name == "reward_bullet") bullet = static_cast<int>(i);
  }
  // Both indices start at -1 and must be checked before the casts below, which would turn -1 into
  // a huge index.
  ASSERT_GE(skills, 0);
  ASSERT_GE(bullet, 0);
  EXPECT_EQ(p.rooms[static_cast<std::size_t>(skills)].depth, 2);
  EXPECT_EQ(p.rooms[static_cast<std::size_t>(bullet)].depth, 3);
  EXPECT_EQ(p.rooms[static_cast<std::size_t>(bullet)].neighbors.front(), skills);
  EXPECT_EQ(p.rooms[static_cast<std::size_t>(skills)].particularRoom, "reward_skills");
}

// The document is a plain function pointer, so the lambdas in the cases may capture nothing, and
// each test builds a fresh document when it runs. The text in what becomes part of the test's name
// and may hold only letters, digits and underscores.
struct CappedCase {
  const char* what;
  Value (*document)();
  int maxDepth;
  std::vector<std::vector<d::SpecialEntry>> special;
  bool reachesDeepest;
};

class CappedPlan : public ::testing::TestWithParam<CappedCase> {};

// Level data that can never give an acceptable plan stops at the cap with one line, and
// keeps a plan that reached the deepest room when any pass did.
TEST_P(CappedPlan, StopsAtTheCapWithOneLine) {
  const d::PrefabLibrary lib = d::parsePrefabLibrary(GetParam().document());
  fw::log::LogCapture log;
  const d::FloorPlan p = plan(lib, level(GetParam().maxDepth, GetParam().special), 4, false, 12);
  EXPECT_FALSE(p.accepted);
  EXPECT_EQ(p.passes, 12);
  EXPECT_EQ(log.count("no acceptable plan in 12 passes"), 1);
  bool deepest = false;
  // Tells a kept plan that got to the last level from one that stopped short, since both come back
  // as not accepted.
  for (const d::PlannedRoom& r : p.rooms) deepest = deepest || r.depth == GetParam().maxDepth;
  EXPECT_EQ(deepest, GetParam().reachesDeepest);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, CappedPlan,
    ::testing::Values(
        // A joint of two at depth 3 of 4: its second room would stand at the deepest depth.
        CappedCase{"ImpossibleJoint", [] { return fw::test::smallDocument({"start", "normal", "finish", "reward"}); },
                   4, {{}, {}, {{{"reward", "reward"}, true}}}, true},
        // Nothing can be entered from the side the first room offers.
        CappedCase{"NoMatchingDoor",
                   [] {
                     Value doc = fw::test::smallDocument({"start", "normal", "finish"});
                     // 4 - 4 is simply 0: the normal room can be entered by side 0 only, and the
                     // start room below offers only side 0. These do not pair up, so no pass gets
                     // to depth 3.
                     doc.get("Date").rec().set("normal_a", fw::test::placement(9, 9, Value::array({4 - 4}),
                                                                            Value::array({0})));
                     doc.get("Date").rec().set("start_a", fw::test::placement(9, 9, Value::array({0}),
                                                                           Value::array({0})));
                     return doc;
                   },
                   3, {}, false},
        // No exit room at all.
        CappedCase{"NoExitPrefab", [] { return fw::test::smallDocument({"start", "normal"}); }, 3, {}, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(FloorPlan, TooManyRoomsForTheLargestCountIsGeneratedAgain) {
  const d::PrefabLibrary lib = fw::test::shippedPrefabs();
  d::DungeonLevel l = shippedLevel();
  l.maxCount = 4;  // the chain alone needs four
  const d::FloorPlan p = plan(lib, l, 2, false, 400);
  // Acceptance within 400 passes is left open; what must hold is that an accepted plan respects
  // the limit and that the first pass was not good enough.
  if (p.accepted) {
    EXPECT_LE(p.rooms.size(), 4u);
  }
  EXPECT_GT(p.passes, 1);
}

// Furnishing swaps plain rooms for offices of the same shape and nothing else: over seeds 1
// to 20 most floors get furnished rooms, every room and hallway stays where the plan put it,
// the way out is still the deepest room, and the level's own rooms are never swapped.
TEST(FloorPlan, FurnishingSwapsPlainRoomsForOfficesOfTheSameShapeAndKeepsTheWayOut) {
  const d::PrefabLibrary lib = fw::test::shippedPrefabs();
  ASSERT_FALSE(lib.pool("office").empty());
  int furnishedFloors = 0, offices = 0, normals = 0;
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    // Furnishing changes its plan in place, so an untouched twin from the same seed serves as the
    // reference.
    const d::FloorPlan before = plan(lib, shippedLevel(), seed);
    d::FloorPlan after = plan(lib, shippedLevel(), seed);
    // Furnishing draws from a generator of its own, seeded apart from the layout's.
    fw::Random furnish(seed * 7919);
    const int swapped = d::furnishOffices(after, lib, furnish);
    ASSERT_EQ(after.rooms.size(), before.rooms.size()) << "seed " << seed;
    ASSERT_EQ(after.hallways.size(), before.hallways.size()) << "seed " << seed;
    int counted = 0, exits = 0;
    for (std::size_t i = 0; i < after.rooms.size(); ++i) {
      const d::PlannedRoom &a = after.rooms[i], &b = before.rooms[i];
      // The type is compared as well: a furnished room stays "normal" in the plan, and only its
      // prefab is of type "office".
      EXPECT_EQ(std::tie(a.x1, a.y1, a.x2, a.y2, a.type, a.neighbors), std::tie(b.x1, b.y1, b.x2, b.y2, b.type, b.neighbors))
          << "seed " << seed << " room " << i;
      // Comparing addresses works because both plans point into the same library.
      if (a.prefab != b.prefab) {
        ++counted;
        EXPECT_EQ(a.prefab->type, "office");
        EXPECT_EQ(b.type, "normal") << "only plain rooms are furnished";
        EXPECT_TRUE(d::sameShape(*a.prefab, *b.prefab)) << a.prefab->name << " for " << b.prefab->name;
      }
      if (a.type == "finish") ++exits;
      // Furnished rooms are counted here too, as their type is unchanged. The last check, offices
      // below normals, therefore means that at least one plain room was left over all seeds.
      normals += a.type == "normal";
    }
    EXPECT_EQ(counted, swapped);
    EXPECT_EQ(exits, 1) << "seed " << seed << ": one way out";
    offices += swapped;
    furnishedFloors += swapped > 0;
  }
  EXPECT_GE(furnishedFloors, 15) << "most nights meet furnished rooms";
  EXPECT_LT(offices, normals) << "plain rooms stay among them";
}

// Shapes differ by size, sides or door offsets: a room is never swapped for one whose doors
// would miss its hallways.
TEST(FloorPlan, OnlyARoomWithTheSameSizeSidesAndDoorsIsTheSameShape) {
  const d::PrefabLibrary lib = fw::test::shippedPrefabs();
  const d::Prefab* cubicles = lib.find("normal_cubicles");
  const d::Prefab* openPlan = lib.find("office_openPlan");
  ASSERT_TRUE(cubicles && openPlan);
  EXPECT_TRUE(d::sameShape(*cubicles, *openPlan));
  // Each copy breaks one property of a prefab that did match: a door offset, the set of entry
  // sides, or the height. A sameShape that forgot one of them would fail on that copy.
  d::Prefab moved = *openPlan;
  moved.offsets[0] = {5};
  d::Prefab shut = *openPlan;
  shut.enterDir = {0, 1, 2};
  d::Prefab taller = *openPlan;
  taller.height += 2;
  for (const d::Prefab* p : {&moved, &shut, &taller}) EXPECT_FALSE(d::sameShape(*cubicles, *p));
  EXPECT_FALSE(d::sameShape(*cubicles, *lib.find("normal_pantry")));
}
