// Fixed floor layouts: a level's tree of named rooms read into walk order (who hangs from
// whom, how deep), what is left out of a tree and why, and the placing of the rooms next to
// their parents, attempt after attempt up to the cap.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/files/json.hpp"
#include "game/dungeon/world/generator/floor_plan.hpp"
#include "tests/game/dungeon/dungeon_fixtures.hpp"

namespace d = fw::game::dungeon;
using fw::Value;

namespace {

constexpr int kGrid = 208;

const d::PrefabLibrary& smallLibrary() {
  static const d::PrefabLibrary lib = d::parsePrefabLibrary(fw::test::smallDocument({"start", "normal", "boss"}));
  return lib;
}

struct Placed {
  const char* name;
  int parent;
  int depth;
};

struct TreeCase {
  const char* what;
  const char* tree;
  std::vector<Placed> rooms;
  const char* line;  // a debug line the tree gives ("" none)
};

class FixedTree : public ::testing::TestWithParam<TreeCase> {};

TEST_P(FixedTree, IsReadIntoWalkOrder) {
  const TreeCase& c = GetParam();
  fw::log::LogCapture log;
  const d::FixedLayout l = d::parseFixedLayout(fw::files::parseJson(c.tree), smallLibrary(), "rooms \"9\"");
  ASSERT_EQ(l.rooms.size(), c.rooms.size());
  for (std::size_t i = 0; i < l.rooms.size(); ++i) {
    EXPECT_EQ(l.rooms[i].name, c.rooms[i].name) << i;
    EXPECT_EQ(l.rooms[i].parent, c.rooms[i].parent) << i;
    EXPECT_EQ(l.rooms[i].depth, c.rooms[i].depth) << i;
  }
  if (*c.line) {
    EXPECT_EQ(log.count(c.line), 1) << ::testing::PrintToString(log.lines());
    EXPECT_TRUE(log.contains("rooms \"9\"")) << "the line names the file's member";
  } else {
    EXPECT_EQ(log.count("rooms \"9\""), 0) << ::testing::PrintToString(log.lines());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Trees, FixedTree,
    ::testing::Values(
        TreeCase{"ThreeChildrenOfTheFirstRoom",
                 R"({"room_0":"start_a","room_1":{"room_0":"normal_a","room_1":"normal_a","room_2":"boss_a"}})",
                 {{"start_a", -1, 1}, {"normal_a", 0, 2}, {"normal_a", 0, 2}, {"boss_a", 0, 2}},
                 ""},
        // A nested tree hangs from the name just before it; a second nested tree after the
        // first hangs from the last room placed inside the first.
        TreeCase{"NestedTreesHangFromTheRoomPlacedJustBefore",
                 R"({"room_0":"start_a","room_1":{"room_0":"normal_a","room_1":{"room_0":"normal_a",
                    "room_1":"normal_a"},"room_2":{"room_0":"boss_a"}}})",
                 {{"start_a", -1, 1}, {"normal_a", 0, 2}, {"normal_a", 1, 3}, {"normal_a", 1, 3}, {"boss_a", 3, 4}},
                 ""},
        TreeCase{"ARoomDeeperThanFiveIsLeftOut",
                 R"({"room_0":"start_a","room_1":{"room_0":"normal_a","room_1":{"room_0":"normal_a","room_1":
                    {"room_0":"normal_a","room_1":{"room_0":"boss_a","room_1":{"room_0":"normal_a"}}}}}})",
                 {{"start_a", -1, 1}, {"normal_a", 0, 2}, {"normal_a", 1, 3}, {"normal_a", 2, 4}, {"boss_a", 3, 5}},
                 "would stand at depth 6, deeper than 5; left out"},
        TreeCase{"ATopLevelNameAfterTheFirstRoomHasNoParent", R"({"room_0":"start_a","room_1":"normal_a"})",
                 {{"start_a", -1, 1}},
                 "tree.room_1 is a name after the first room at the top of the tree, with no room to hang from"},
        TreeCase{"AMemberNeitherNameNorTree", R"({"room_0":"start_a","room_1":{"room_0":5,"room_1":"normal_a"}})",
                 {{"start_a", -1, 1}, {"normal_a", 0, 2}},
                 "tree.room_1.room_0 is neither a prefab name nor a tree of rooms; left out"},
        // What hangs from a name that is no prefab goes with it.
        TreeCase{"ANameThatIsNoPrefabTakesItsTreeAlong",
                 R"({"room_0":"start_a","room_1":{"room_0":"normal_zz","room_1":{"room_0":"boss_a"},
                    "room_2":"normal_a"}})",
                 {{"start_a", -1, 1}, {"normal_a", 0, 2}},
                 "names \"normal_zz\", which is no room prefab; left out"},
        TreeCase{"MembersBesidesTheRoomsAreNotRead",
                 R"({"room_0":"start_a","room_3":"normal_a","room_1":{"room_0":"boss_a"}})",
                 {{"start_a", -1, 1}, {"boss_a", 0, 2}}, "members besides \"room_0\" .. \"room_1\""},
        TreeCase{"NoFirstRoomNoLayout", R"({"room_0":{"room_0":"start_a"}})", {},
                 "the fixed layout has no first room"},
        TreeCase{"NotATree", R"(["start_a"])", {}, "is not an object of \"room_0\""}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace

// The shipped level's tree: the lobby, the cubicles off it, the reward and meeting rooms off
// the cubicles and the exit off the meeting room, placed on every seed with four hallways
// that each join a room to the one the tree hangs it from.
TEST(FixedLayout, TheShippedTreePlacesItsFiveRoomsOnEverySeed) {
  const d::PrefabLibrary lib = fw::test::shippedPrefabs();
  ASSERT_TRUE(lib.fixedLayouts().rec().has("34"));
  const d::FixedLayout l = d::parseFixedLayout(lib.fixedLayouts().get("34"), lib, "34");
  const std::vector<int> parents = {-1, 0, 1, 1, 3};
  ASSERT_EQ(l.rooms.size(), parents.size());
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE(seed);
    fw::Random r(seed);
    const d::FloorPlan p = d::planFixedFloor(lib, l, kGrid, kGrid, r);
    ASSERT_TRUE(p.accepted);
    ASSERT_EQ(p.rooms.size(), 5u);
    ASSERT_EQ(p.hallways.size(), 4u);
    EXPECT_EQ(p.rooms[0].type, "start");
    EXPECT_EQ(p.rooms[0].mapState, d::kMapCurrent);
    EXPECT_EQ(p.rooms[0].roomState, d::kRoomCleared);
    EXPECT_EQ(p.rooms[4].type, "finish");
    std::set<std::pair<int, int>> cells;
    for (std::size_t i = 0; i < p.rooms.size(); ++i) {
      const d::PlannedRoom& room = p.rooms[i];
      EXPECT_TRUE(cells.insert({room.mapX, room.mapY}).second);
      EXPECT_EQ(room.prefab->name, l.rooms[i].name);
      EXPECT_EQ(room.neighborMax, 4);
      if (i == 0) continue;
      EXPECT_EQ(room.neighbors.front(), parents[i]);
      EXPECT_EQ(room.depth, p.rooms[static_cast<std::size_t>(parents[i])].depth + 1);
      EXPECT_EQ(room.mapState, parents[i] == 0 ? d::kMapDiscovered : d::kMapUnseen);
      const d::PlannedHallway& h = p.hallways[i - 1];
      EXPECT_EQ(h.startRoom, parents[i]);
      EXPECT_EQ(h.endRoom, static_cast<int>(i));
    }
  }
}

// Three names in the first room's tree: three children at depth 2, each through its own side.
TEST(FixedLayout, ChildrenOfOneRoomLeaveItOnDifferentSides) {
  const d::FixedLayout l = d::parseFixedLayout(
      fw::files::parseJson(R"({"room_0":"start_a","room_1":{"room_0":"normal_a","room_1":"normal_a","room_2":"boss_a"}})"),
      smallLibrary(), "t");
  for (std::uint64_t seed = 1; seed <= 10; ++seed) {
    fw::Random r(seed);
    const d::FloorPlan p = d::planFixedFloor(smallLibrary(), l, kGrid, kGrid, r);
    ASSERT_TRUE(p.accepted);
    std::set<int> sides;
    for (const d::PlannedHallway& h : p.hallways) {
      EXPECT_EQ(h.startRoom, 0);
      sides.insert(h.dir);
    }
    EXPECT_EQ(sides.size(), 3u);
    EXPECT_EQ(p.rooms[0].neighbors, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p.rooms[3].type, "boss") << "placed where the tree names it, story or not";
  }
}

// A layout that can never be placed (the children cannot be entered from any side the first
// room offers, or five children for four sides) stops at the cap with one line.
TEST(FixedLayout, ALayoutThatNeverFitsStopsAtTheCap) {
  struct Case {
    const char* what;
    const char* tree;
    bool blockDoors;
  };
  for (const Case& c : {Case{"NoMatchingDoor", R"({"room_0":"start_a","room_1":{"room_0":"normal_a"}})", true},
                        Case{"FiveChildrenForFourSides",
                             R"({"room_0":"start_a","room_1":{"room_0":"normal_a","room_1":"normal_a","room_2":
                                "normal_a","room_3":"normal_a","room_4":"boss_a"}})",
                             false}}) {
    SCOPED_TRACE(c.what);
    Value doc = fw::test::smallDocument({"start", "normal", "boss"});
    if (c.blockDoors) doc.get("Date").rec().set("normal_a", fw::test::placement(9, 9, Value::array({0}), Value::array({})));
    if (c.blockDoors) doc.get("Date").rec().set("start_a", fw::test::placement(9, 9, Value::array({0}), Value::array({0})));
    const d::PrefabLibrary lib = d::parsePrefabLibrary(doc);
    const d::FixedLayout l = d::parseFixedLayout(fw::files::parseJson(c.tree), lib, "t");
    fw::log::LogCapture log;
    fw::Random r(3);
    const d::FloorPlan p = d::planFixedFloor(lib, l, kGrid, kGrid, r, 7);
    EXPECT_FALSE(p.accepted);
    EXPECT_EQ(p.passes, 7);
    EXPECT_EQ(log.count("the fixed layout found no place for every room in 7 attempts"), 1);
  }
}
