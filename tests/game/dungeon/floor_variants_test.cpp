// The floor object beyond a random level: a level whose row asks for its fixed layout (and
// what it falls back to), and the earlier generators kept beside the live one: the rules of
// their passes, the path-grid test for solid kinds, and a second floor laid over the first.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/log.hpp"
#include "engine/files/csv.hpp"
#include "engine/files/json.hpp"
#include "engine/files/paths.hpp"
#include "engine/input/keycodes.hpp"
#include "game/core/globals.hpp"
#include "game/core/lighting/obj_bulb.hpp"
#include "game/core/props/walls_and_props.hpp"
#include "game/dungeon/dungeon_globals.hpp"
#include "game/dungeon/world/generator/obj_randomDungeon.hpp"
#include "game/dungeon/world/run/obj_gate.hpp"
#include "tests/game/dungeon/dungeon_fixtures.hpp"
#include "tests/game/dungeon/dungeon_world.hpp"
#include "tests/support/held_keys.hpp"

namespace g = fw::game;
namespace d = fw::game::dungeon;
using fw::Value;

namespace {

constexpr int kGrid = 208;

// The level row "34" with this "Random" cell, two levels deep.
void levelRow(const std::string& random) {
  std::string csv = "ID";
  for (int c = 1; c < 20; ++c) csv += ",c" + std::to_string(c);
  csv += ",Random,maxDepth,roomCount,easy,depth_1,depth_2,normal,hard\n34";
  for (int c = 1; c < 20; ++c) csv += ",";
  csv += "," + random + ",2,2|2,0,,,0,0\n";
  g::coreGlobal.Localdata = std::make_shared<const fw::files::CsvTable>(fw::files::parseCsv(csv));
}

class FloorVariants : public fw::test::HeldKeysWorld<fw::test::DungeonWorld> {
 protected:
  void SetUp() override {
    HeldKeysWorld::SetUp();
    fw::RoomDef def = fw::test::testRoom("room_floor", 1600, 1600);
    for (const char* name : d::kFloorLayerNames) {
      fw::LayerDef l;
      l.type = fw::LayerType::Tiles;
      l.name = name;
      l.cols = l.rows = 100;
      l.cells.assign(100 * 100, 0);
      def.layers.push_back(l);
    }
    rt.addRoom(def);
    rt.room_goto(rt.findRoom("room_floor"));
    frames(1);
    levelRow("1");
    doc = fw::test::smallDocument({"start", "normal", "finish"});
  }
  void TearDown() override {
    g::coreGlobal.Shortcut = false;
    HeldKeysWorld::TearDown();
  }
  void tree(const char* json) { doc.rec().set("34", fw::files::parseJson(json)); }
  Value doc;
};

}  // namespace

// "Random" 0 plays the level's tree: its rooms in the tree's order, two gates a hallway.
TEST_F(FloorVariants, ALevelOfRandomZeroPlaysItsTree) {
  tree(R"({"room_0":"start_a","room_1":{"room_0":"normal_a","room_1":{"room_0":"normal_a","room_1":"finish_a"}}})");
  g::coreGlobal.DunRoomData = doc;
  levelRow("0");
  fw::log::LogCapture log;
  auto* gen = rt.create<g::obj_randomDungeon>(0, 0);
  ASSERT_TRUE(gen->generateComplete);
  EXPECT_TRUE(gen->fixedLayout);
  ASSERT_EQ(gen->roomList.size(), 4u);
  EXPECT_EQ(gen->roomList[3].type, "finish");
  EXPECT_EQ(gen->roomList[3].neighbors.front(), 1);
  EXPECT_EQ(rt.count<g::obj_gate>(), 6);
  EXPECT_FALSE(log.contains("generated at random"));
}

// A fixed level that cannot be played still gets a floor: the random one, with a line that
// says why.
TEST_F(FloorVariants, AFixedLevelThatCannotBePlayedFallsBackToTheRandomFloor) {
  struct Case {
    const char* what;
    const char* tree;  // nullptr: the file has none for the level
    const char* line;
  };
  for (const Case& c :
       {Case{"NoTree", nullptr, "the file has none; the floor is generated at random"},
        Case{"TreeWithoutFirstRoom", R"({"room_0":7})", "the fixed layout has no first room"},
        Case{"FiveChildrenForFourSides",
             R"({"room_0":"start_a","room_1":{"room_0":"normal_a","room_1":"normal_a","room_2":"normal_a",
                "room_3":"normal_a","room_4":"finish_a"}})",
             "the fixed layout cannot be placed; the floor is generated at random"}}) {
    SCOPED_TRACE(c.what);
    doc = fw::test::smallDocument({"start", "normal", "finish"});
    if (c.tree) tree(c.tree);
    g::coreGlobal.DunRoomData = doc;
    levelRow("0");
    fw::log::LogCapture log;
    auto* gen = rt.create<g::obj_randomDungeon>(0, 0);
    EXPECT_TRUE(gen->generateComplete);
    EXPECT_FALSE(gen->fixedLayout);
    EXPECT_EQ(gen->roomList.size(), 2u) << "the random floor of the level row";
    EXPECT_EQ(log.count(c.line), 1);
    EXPECT_TRUE(log.contains("DungeonRoomData.json \"34\""));
    gen->instance_destroy();
    rt.with(g::obj_gate::objectIndex(), [](fw::Instance& i) { i.instance_destroy(); });
  }
}

TEST_F(FloorVariants, ARandomCellNeitherZeroNorOneIsARandomLevel) {
  tree(R"({"room_0":"start_a","room_1":{"room_0":"normal_a","room_1":"normal_a"}})");
  g::coreGlobal.DunRoomData = doc;
  levelRow("2");
  fw::log::LogCapture log;
  auto* gen = rt.create<g::obj_randomDungeon>(0, 0);
  EXPECT_FALSE(gen->fixedLayout);
  EXPECT_EQ(log.count("\"Random\" is 2, neither 0 (a fixed layout) nor 1"), 1);
}

// _old4 reads no fixed layouts; T lays out a new floor over the first: the first floor's
// gates stay (tied to no room now), the room list holds the new floor only, and a message
// tells the passes thrown away each time. With the developer shortcuts on, T is the day's end
// and lays out nothing.
TEST_F(FloorVariants, Old4LaysOutAnotherFloorOnT) {
  tree(R"({"room_0":"start_a"})");
  g::coreGlobal.DunRoomData = doc;
  levelRow("0");
  fw::log::LogCapture log;
  auto* gen = rt.create<g::obj_randomDungeon_old4>(0, 0);
  ASSERT_TRUE(gen->generateComplete);
  EXPECT_FALSE(gen->fixedLayout) << "no fixed layouts";
  ASSERT_EQ(gen->roomList.size(), 2u);
  EXPECT_EQ(log.count("passes thrown away: "), 1);
  const std::vector<fw::InstanceId> firstGates = gen->gates;
  ASSERT_EQ(firstGates.size(), 2u);
  g::coreGlobal.Shortcut = true;
  frame({fw::input::vk::letter('T')});
  frame();
  EXPECT_EQ(rt.count<g::obj_gate>(), 2) << "T with the shortcuts on is not the generator's";
  g::coreGlobal.Shortcut = false;
  frame({fw::input::vk::letter('T')});
  frame();
  EXPECT_EQ(rt.count<g::obj_gate>(), 4);
  EXPECT_EQ(gen->roomList.size(), 2u);
  EXPECT_EQ(log.count("passes thrown away: "), 2);
  for (fw::InstanceId id : firstGates) {
    ASSERT_TRUE(rt.exists(id));
    EXPECT_EQ(rt.findAny(id)->getVar("contRoom").real(), d::kNoRoom);
  }
  EXPECT_EQ(rt.findAny(gen->gates.back())->getVar("contRoom").real(), 1);
  EXPECT_EQ(gen->roomList[1].mapState, d::kMapUnseen) << "the new floor's first neighbours are not marked";
}

// The earlier generators block only kinds whose parent's parent is par_wall; the live one
// every kind descended from it.
TEST_F(FloorVariants, OnlyGrandchildrenOfTheWallBlockTheEarlierGeneratorsPaths) {
  const int grandchild = fw::test::objectNamed("test_wall_grandchild", g::obj_wall::objectIndex(),
                                               [] { return std::make_unique<g::obj_wall>(); });
  ASSERT_GE(grandchild, 0);
  Value start = doc.get("start").get("start_a");
  start.at(3).at(3).arr()[6] = "obj_wall";
  start.at(5).at(3).arr()[6] = "test_wall_grandchild";
  g::coreGlobal.DunRoomData = doc;
  struct Case {
    bool old4;
    bool childBlocks;
  };
  for (const Case& c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.old4);
    g::obj_randomDungeon* gen = c.old4 ? rt.create<g::obj_randomDungeon_old4>(0, 0) : rt.create<g::obj_randomDungeon>(0, 0);
    const g::DungeonRoom& first = gen->roomList[0];
    EXPECT_EQ(g::dungeonGlobal.aStarMap->isBlocked({first.x1 + 3, first.y1 + 3}), c.childBlocks);
    EXPECT_TRUE(g::dungeonGlobal.aStarMap->isBlocked({first.x1 + 5, first.y1 + 3}));
    gen->instance_destroy();
  }
}

// _old4 is the live pass without the largest room count.
TEST(FloorVariantPlans, Old4AcceptsAPlanWhateverItsRoomCount) {
  const d::PrefabLibrary lib = fw::test::shippedPrefabs();
  d::DungeonLevel l;
  l.maxDepth = 4;
  l.maxCount = 4;  // the chain alone needs four: every branch is one too many
  l.specialRooms.resize(4);
  fw::Random r(5);
  const d::FloorPlan p = d::planFloor(lib, l, kGrid, kGrid, r, false, 30, d::PlanRules::Old4);
  ASSERT_TRUE(p.accepted);
  EXPECT_EQ(p.passes, 1);
  EXPECT_GT(p.rooms.size(), 4u);
}

// _old3 over many seeds: five levels, and the pass stops growing once a depth-5 room stands,
// so an accepted plan has exactly one, with no child; no room has more neighbours than it may
// and the types follow the depth.
TEST(FloorVariantPlans, Old3StopsAtDepthFive) {
  const d::PrefabLibrary lib = fw::test::shippedPrefabs();
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    fw::Random r(seed);
    const bool boss = seed % 2 == 0;
    const d::FloorPlan p = d::planFloor(lib, {}, kGrid, kGrid, r, boss, d::kPassCap, d::PlanRules::Old3);
    ASSERT_TRUE(p.accepted);
    int five = 0;
    for (const d::PlannedRoom& room : p.rooms) {
      EXPECT_LE(room.depth, 5);
      EXPECT_LE(static_cast<int>(room.neighbors.size()), room.neighborMax);
      const char* type = room.depth == 1 ? "start" : room.depth == 5 ? (boss ? "boss" : "finish") : "normal";
      EXPECT_EQ(room.type, type);
      if (room.depth == 5) {
        ++five;
        EXPECT_EQ(room.neighbors.size(), 1u) << "nothing grows from the deepest room";
      }
    }
    EXPECT_EQ(five, 1);
  }
}

// A start room that can take no child never reaches depth 5: its pass is thrown away again
// and again, up to the cap.
TEST(FloorVariantPlans, Old3StopsAtThePassCapWhenNothingCanGrow) {
  Value doc = fw::test::smallDocument({"start", "normal", "finish"});
  doc.get("Date").rec().set("start_a", fw::test::placement(9, 9, Value::array({0}), Value::array({})));
  const d::PrefabLibrary lib = d::parsePrefabLibrary(doc);
  fw::log::LogCapture log;
  fw::Random r(1);
  const d::FloorPlan p = d::planFloor(lib, {}, kGrid, kGrid, r, false, 9, d::PlanRules::Old3);
  EXPECT_FALSE(p.accepted);
  EXPECT_EQ(p.passes, 9);
  EXPECT_EQ(p.rooms.size(), 1u);
  EXPECT_EQ(log.count("no acceptable plan in 9 passes"), 1);
}

namespace {

// The game's data folder, or one under the test's temp folder holding only `oldFile`'s text
// as the older prefab file ("" none at all).
void gameRootWithOldPrefabs(const char* oldFile) {
  const char* src = std::getenv("FW_SOURCE_DIR");
  if (!oldFile) {
    fw::files::setGameRoot(src ? src : ".");
    return;
  }
  const std::filesystem::path root = std::filesystem::temp_directory_path() / ("fw_old_prefabs_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "data");
  std::filesystem::remove(root / "data" / "DungeonRoomData_old.json");
  if (*oldFile) std::ofstream(root / "data" / "DungeonRoomData_old.json") << oldFile;
  fw::files::setGameRoot(root);
}

}  // namespace

// The oldest generators lay out the older file's rooms into the older layers, keep every
// gate in the gate list, leave the prefab document of the live floor as it was, and clear
// each room whose enemies are gone at the next step.
TEST_F(FloorVariants, Old2LaysOutTheOlderRoomsAndClearsRoomsWithoutEnemies) {
  gameRootWithOldPrefabs(nullptr);
  g::coreGlobal.DunRoomData = doc;
  auto* gen = rt.create<g::obj_randomDungeon_old2>(0, 0);
  ASSERT_TRUE(gen->generateComplete);
  ASSERT_GE(gen->roomList.size(), 5u);
  EXPECT_EQ(gen->roomList[0].prefab->name, "start_old_s");
  EXPECT_EQ(g::dungeonGlobal.gateList.size(), 2 * gen->hallwayList.size());
  EXPECT_EQ(g::dungeonGlobal.gateList, gen->gates);
  EXPECT_EQ(rt.tilemap_get(rt.layer_get_id("Collision"), gen->roomList[0].x1, gen->roomList[0].y1), 1);
  for (const g::DungeonRoom& room : gen->roomList) EXPECT_EQ(room.roomState, d::kRoomIdle);
  frame();
  for (const g::DungeonRoom& room : gen->roomList)
    EXPECT_EQ(room.roomState, room.enemyList.empty() ? d::kRoomCleared : d::kRoomIdle) << room.prefab->name;
  gen->instance_destroy();
  EXPECT_TRUE(g::dungeonGlobal.gateList.empty());
  EXPECT_TRUE(g::coreGlobal.DunRoomData.isRecord()) << "the live floor's prefabs stay";
}

// _old clears the room for its floor: what is tagged to be kept, or lives across rooms,
// stays; everything else goes.
TEST_F(FloorVariants, OldClearsTheRoomOfWhatIsNotKept) {
  gameRootWithOldPrefabs(nullptr);
  const int plain = fw::test::objectNamed("test_plain", -1, [] { return std::make_unique<fw::Instance>(); });
  const int kept = fw::test::objectNamed("test_kept", -1, [] { return std::make_unique<fw::Instance>(); });
  g::tagDungeonObject("test_kept", g::kTagKeep);
  const fw::InstanceId a = rt.instance_create_layer(0, 0, "Instances", plain);
  const fw::InstanceId b = rt.instance_create_layer(0, 0, "Instances", kept);
  const fw::InstanceId c = rt.instance_create_layer(0, 0, "Instances", plain);
  rt.findAny(c)->persistent = true;
  auto* gen = rt.create<g::obj_randomDungeon_old>(0, 0);
  ASSERT_TRUE(gen->generateComplete);
  EXPECT_FALSE(rt.exists(a));
  EXPECT_TRUE(rt.exists(b));
  EXPECT_TRUE(rt.exists(c));
  EXPECT_TRUE(rt.exists(gen->id()));
}

// An older file that is missing, not JSON or holds no small start room is one line; the
// floor is then laid out by the live rules from the live prefabs.
TEST_F(FloorVariants, AnUnusableOlderFileLeavesTheLiveFloor) {
  for (const char* text : {"", "{not json", R"({"start":{}})"}) {
    SCOPED_TRACE(text);
    gameRootWithOldPrefabs(text);
    g::coreGlobal.DunRoomData = doc;
    fw::log::LogCapture log;
    auto* gen = rt.create<g::obj_randomDungeon_old2>(0, 0);
    EXPECT_TRUE(gen->generateComplete);
    EXPECT_EQ(gen->roomList.size(), 2u) << "the live level row's floor";
    EXPECT_EQ(log.count("DungeonRoomData_old.json is missing, not JSON or gives no first room"), 1);
    gen->instance_destroy();
    rt.with(g::obj_gate::objectIndex(), [](fw::Instance& i) { i.instance_destroy(); });
  }
  gameRootWithOldPrefabs(nullptr);
}
