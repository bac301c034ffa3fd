// The floor object in its room: the layers written, the objects of the cells made with their
// room, sleepers asleep outside the first room, the enemies listed, the walls and gates in
// the path grid, an unknown name one line, the walls' occluders on the light host.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/files/csv.hpp"
#include "game/core/globals.hpp"
#include "game/core/lighting/obj_bulb.hpp"
#include "game/core/props/walls_and_props.hpp"
#include "game/dungeon/dungeon_globals.hpp"
#include "game/dungeon/world/generator/obj_randomDungeon.hpp"
#include "game/dungeon/world/run/obj_export.hpp"
#include "game/dungeon/world/run/obj_gate.hpp"
#include "tests/game/dungeon/dungeon_fixtures.hpp"
#include "tests/game/dungeon/dungeon_world.hpp"

namespace g = fw::game;
namespace d = fw::game::dungeon;
using fw::Value;

class FloorObject : public fw::test::DungeonWorld {
 protected:
  void SetUp() override {
    DungeonWorld::SetUp();
    // A floor of the first room and the exit (depth 2) on a 64 x 64 room with every layer.
    fw::RoomDef def = fw::test::testRoom("room_floor", 1024, 1024);
    for (const char* name : d::kFloorLayerNames) {
      fw::LayerDef l;
      l.type = fw::LayerType::Tiles;
      l.name = name;
      l.cols = l.rows = 64;
      l.cells.assign(64 * 64, 0);
      def.layers.push_back(l);
    }
    rt.addRoom(def);
    rt.room_goto(rt.findRoom("room_floor"));
    frames(1);
    std::string csv = "ID";
    for (int c = 1; c < 20; ++c) csv += ",c" + std::to_string(c);
    csv += ",Random,maxDepth,roomCount,easy,depth_1,depth_2,normal,hard\n34";
    for (int c = 1; c < 20; ++c) csv += ",";
    csv += ",1,2,2|2,0,,,0,0\n";
    g::coreGlobal.Localdata = std::make_shared<const fw::files::CsvTable>(fw::files::parseCsv(csv));
    doc = fw::test::smallDocument({"start", "finish"});
    Value start = doc.get("start").get("start_a");
    start.at(2).at(3).arr()[6] = "test_sleeper";
    start.at(3).at(3).arr()[6] = "obj_no_such_thing";
    start.at(4).at(6).arr()[6] = "obj_wall";
    Value exit = doc.get("finish").get("finish_a");
    exit.at(2).at(3).arr()[6] = "test_sleeper";
    exit.at(5).at(5).arr()[6] = "test_enemy";
    fw::test::objectNamed("test_sleeper", -1, [] { return std::make_unique<fw::Instance>(); });
    fw::test::objectNamed("test_enemy", -1, [] { return std::make_unique<fw::Instance>(); });
    g::tagDungeonObject("test_sleeper", g::kTagWaitForActi);
    g::tagDungeonObject("test_enemy", g::kTagEnemy | g::kTagWaitForActi);
  }
  Value doc;
};

TEST_F(FloorObject, BuildsTheFloorIntoItsRoom) {
  g::coreGlobal.DunRoomData = doc;
  rt.create<g::obj_bulb>(0, 0);
  fw::log::LogCapture log;
  auto* gen = rt.create<g::obj_randomDungeon>(0, 0);
  ASSERT_TRUE(gen->generateComplete);
  ASSERT_EQ(gen->roomList.size(), 2u);
  EXPECT_EQ(log.count("no object \"obj_no_such_thing\""), 1);
  const g::DungeonRoom& first = gen->roomList[0];
  const g::DungeonRoom& exit = gen->roomList[1];
  EXPECT_EQ(first.x1, (64 - 9) / 2 + 1);
  // Tiles: the first room's floor and walls, the hallway between.
  const int ground = rt.layer_get_id("Tiles_Ground"), collision = rt.layer_get_id("Collision");
  EXPECT_EQ(rt.tilemap_get(ground, first.x1 + 4, first.y1 + 4), 1);
  EXPECT_EQ(rt.tilemap_get(collision, first.x1, first.y1 + 4), first.hallwayDir == -1 && first.westHallway ? 0 : 1);
  int hallway = 0;
  for (int x = 0; x < 64; ++x)
    for (int y = 0; y < 64; ++y) hallway += rt.tilemap_get(rt.layer_get_id("Tiles_Ground_Hallway"), x, y) == 2;
  EXPECT_GT(hallway, 15);
  // Objects: the sleeper of the first room stays awake; the exit's sleep; the enemy is listed.
  ASSERT_EQ(first.waitForActiList.size(), 1u);
  EXPECT_TRUE(rt.exists(first.waitForActiList[0]));
  ASSERT_EQ(exit.waitForActiList.size(), 2u);
  for (fw::InstanceId id : exit.waitForActiList) {
    EXPECT_FALSE(rt.exists(id));
    EXPECT_EQ(rt.findAny(id)->getVar("contRoom").real(), 1);
  }
  ASSERT_EQ(exit.enemyList.size(), 1u);
  // The path grid: the wall's cell, the walls and the gates' cells blocked.
  ASSERT_TRUE(g::dungeonGlobal.aStarMap);
  EXPECT_TRUE(g::dungeonGlobal.aStarMap->isBlocked({first.x1 + 4, first.y1 + 6}));
  EXPECT_FALSE(g::dungeonGlobal.aStarMap->isBlocked({first.x1 + 5, first.y1 + 6}));
  EXPECT_TRUE(g::dungeonGlobal.aStarMap->isBlocked({first.x1, first.y1 + 8}));
  ASSERT_EQ(rt.count<g::obj_gate>(), 2);
  rt.each<g::obj_gate>([&](g::obj_gate& gt) {
    // A point just inside the gate's turned shape.
    const double a = gt.image_angle;
    EXPECT_TRUE(g::dungeonGlobal.aStarMap->isBlockedAt(gt.x + (a == -90 ? -1 : 1), gt.y + (a == 90 ? -1 : 1)));
  });
  // One occluder a wall cell, on the light host; gone with the floor.
  fw::lights::LightRenderer* lr = g::bulbRenderer(rt);
  ASSERT_NE(lr, nullptr);
  EXPECT_EQ(lr->occluderCount(), gen->occluders.size());
  EXPECT_GT(lr->occluderCount(), 60u);
  gen->instance_destroy();
  EXPECT_EQ(lr->occluderCount(), 0u);
  EXPECT_FALSE(g::dungeonGlobal.aStarMap);
}

// A boss room whose boss the game has no object for still ends in a way out: the exit stands
// on the boss's cell, with a debug line naming the boss and the prefab. Other unknown names
// in the room, and a boss-named object outside a boss room, make nothing.
TEST_F(FloorObject, AnUnmadeBossLeavesTheExitOnItsCell) {
  Value bossDoc = fw::test::smallDocument({"start", "boss"});
  bossDoc.get("boss").get("boss_a").at(5).at(4).arr()[6] = "obj_boss_notMadeYet";
  bossDoc.get("boss").get("boss_a").at(3).at(3).arr()[6] = "obj_no_such_thing";
  bossDoc.get("start").get("start_a").at(5).at(5).arr()[6] = "obj_boss_elsewhere";
  g::coreGlobal.DunRoomData = bossDoc;
  g::dungeonGlobal.hasBoss = 1;
  fw::log::LogCapture log;
  auto* gen = rt.create<g::obj_randomDungeon>(0, 0);
  g::dungeonGlobal.hasBoss = 0;
  ASSERT_TRUE(gen->generateComplete);
  ASSERT_EQ(gen->roomList.size(), 2u);
  const g::DungeonRoom& boss = gen->roomList[1];
  ASSERT_EQ(boss.type, "boss");
  ASSERT_EQ(rt.count<g::obj_export>(), 1) << "one way out";
  g::obj_export* exit = rt.first<g::obj_export>();
  EXPECT_EQ(exit->x, (boss.x1 + 5) * 16.0);
  EXPECT_EQ(exit->y, (boss.y1 + 4) * 16.0);
  EXPECT_EQ(exit->getVar("contRoom").real(), 1);
  EXPECT_EQ(log.count("the boss \"obj_boss_notMadeYet\" of the prefab \"boss_a\" cannot be made; the exit stands"), 1);
  EXPECT_EQ(log.count("no object \"obj_boss_notMadeYet\""), 0) << "one line for it, not two";
  EXPECT_EQ(log.count("no object \"obj_no_such_thing\""), 1);
  EXPECT_EQ(log.count("no object \"obj_boss_elsewhere\""), 1) << "a start room's unknown name is only unknown";
}
