// Gates: touch, passage into a room by the gate's side, the waking and shutting of a room
// with enemies, its opening when the last one is gone, the map's focus, and the hints.
#include <gtest/gtest.h>

#include "engine/core/by_name.hpp"
#include "game/core/globals.hpp"
#include "game/dungeon/dungeon_globals.hpp"
#include "game/dungeon/world/generator/obj_randomDungeon.hpp"
#include "game/dungeon/world/run/obj_dungeonGame.hpp"
#include "game/dungeon/world/run/obj_gate.hpp"
#include "game/dungeon/world/run/movement.hpp"
#include "game/dungeon/world/run/obj_miniMap.hpp"
#include "tests/game/dungeon/dungeon_world.hpp"

namespace g = fw::game;
namespace d = fw::game::dungeon;

class Gates : public fw::test::DungeonWorld {
 protected:
  void SetUp() override {
    DungeonWorld::SetUp();
    gen = rt.create<g::obj_randomDungeon>(0, 0);  // no prefab file here: it builds nothing
    gen->roomList.resize(3);
    g::DungeonRoom& start = gen->roomList[0];
    start.type = "start", start.roomState = d::kRoomCleared, start.mapState = d::kMapCurrent;
    start.mapX = 5, start.mapY = 5, start.neighbors = {1};
    g::DungeonRoom& office = gen->roomList[1];
    office.type = "normal", office.mapState = d::kMapDiscovered, office.mapX = 5, office.mapY = 6;
    office.neighbors = {0, 2};
    gen->roomList[2].neighbors = {1};
    gen->roomList[2].mapX = 5, gen->roomList[2].mapY = 7;
    controller = rt.create<g::obj_dungeonGame>(0, 0);
    map = rt.create<g::obj_miniMap>(0, 0);
    // The office's north gate, across a hallway coming down from the start room, and the
    // start room's south gate at the hallway's other end.
    north = gate(160, 160, 1, d::kNorth);
    back = gate(160, 96, 0, d::kSouth);
    player = makePlayer(184, 140);
  }

  g::obj_gate* gate(double x, double y, int room, int dir) {
    fw::Record v;
    v.set("contRoom", room);
    v.set("gateDir", dir);
    return rt.create<g::obj_gate>(x, y, "Instances", &v);
  }
  // Walks the player's feet to y, a frame at each point.
  void walkTo(std::initializer_list<double> ys) {
    for (double y : ys) {
      player->y = y;
      frames(1);
    }
  }
  void addEnemies(int n) {
    for (int i = 0; i < n; ++i) gen->roomList[1].enemyList.push_back(makeVictim(300 + 20 * i, 300)->id());
  }

  g::obj_randomDungeon* gen = nullptr;
  g::obj_dungeonGame* controller = nullptr;
  g::obj_miniMap* map = nullptr;
  g::obj_gate *north = nullptr, *back = nullptr;
  fw::test::StandinPlayer* player = nullptr;
};

TEST_F(Gates, EnteringARoomWithEnemiesShutsAllItsGatesUntilTheLastIsGone) {
  addEnemies(3);
  auto* sleeper = makeVictim(500, 500);
  gen->roomList[1].waitForActiList.push_back(sleeper->id());
  rt.deactivate(sleeper->id());
  g::obj_gate* other = gate(400, 160, 1, d::kWest);
  walkTo({150, 166});
  EXPECT_TRUE(north->trigger);
  EXPECT_FALSE(north->Collider) << "touching is not entering";
  walkTo({182});
  EXPECT_EQ(gen->roomList[1].roomState, d::kRoomFighting);
  for (g::obj_gate* gt : {north, other}) {
    EXPECT_TRUE(gt->Collider);
    EXPECT_EQ(gt->sprite_index, fw::assets().findQuiet(fw::AssetKind::Sprite, "spr_gate_close"));
    EXPECT_FALSE(gt->animationDone);
  }
  EXPECT_FALSE(back->Collider) << "the start room's gate stays open";
  EXPECT_TRUE(rt.exists(sleeper->id())) << "the room's sleepers wake";
  EXPECT_FALSE(controller->hud) << "the control hints give way";

  auto& enemies = gen->roomList[1].enemyList;
  const auto ids = enemies;
  g::dungeonRoom_enemyGone(1, ids[0]);
  g::dungeonRoom_enemyGone(1, ids[1]);
  EXPECT_TRUE(north->Collider);
  EXPECT_EQ(g::dungeonGlobal.clearRooms, 0);
  g::dungeonRoom_enemyGone(1, ids[2]);
  EXPECT_EQ(gen->roomList[1].roomState, d::kRoomCleared);
  EXPECT_FALSE(north->Collider);
  EXPECT_FALSE(other->Collider);
  EXPECT_EQ(g::dungeonGlobal.clearRooms, 1);
  g::dungeonRoom_enemyGone(1, ids[2]);
  EXPECT_EQ(g::dungeonGlobal.clearRooms, 1) << "a second report of the same enemy counts nothing";
}

TEST_F(Gates, SteppingIntoTheOpeningAndBackChangesNothing) {
  addEnemies(1);
  walkTo({150, 166, 172, 150});
  EXPECT_EQ(gen->roomList[1].roomState, d::kRoomIdle);
  EXPECT_FALSE(north->Collider);
  EXPECT_EQ(gen->roomList[1].mapState, d::kMapDiscovered);
  EXPECT_TRUE(controller->hud);
}

TEST_F(Gates, TheMapFollowsEachEntryAndBackAndForthThroughOneGateEntersOnce) {
  walkTo({150, 166, 182});
  EXPECT_EQ(gen->roomList[1].mapState, d::kMapCurrent);
  EXPECT_EQ(gen->roomList[0].mapState, d::kMapVisited) << "the room left";
  EXPECT_EQ(gen->roomList[2].mapState, d::kMapDiscovered) << "the room beyond";
  EXPECT_EQ(map->targetX, 5 * 33);
  EXPECT_EQ(map->targetY, 6 * 33);
  EXPECT_TRUE(north->isActi);
  // Eased 30 % of the way each frame, whatever the frame time.
  const double before = map->drawY;
  map->ease();
  EXPECT_DOUBLE_EQ(map->drawY, before + (6 * 33 - before) * 0.3);

  gen->roomList[1].mapState = d::kMapVisited;  // a mark that only a new entry would undo
  walkTo({170, 182, 170, 185});
  EXPECT_EQ(gen->roomList[1].mapState, d::kMapVisited) << "entered once";
  // Through the start room's gate and back: a new entry of the office.
  walkTo({120, 104, 90, 104, 120, 166, 182});
  EXPECT_EQ(gen->roomList[0].mapState, d::kMapVisited);
  EXPECT_EQ(gen->roomList[1].mapState, d::kMapCurrent);
}

TEST_F(Gates, AnEnemylessRoomWakesAndCountsAsClearedButNotInTheRunsCount) {
  auto* reward = makeVictim(500, 500);
  gen->roomList[1].waitForActiList.push_back(reward->id());
  rt.deactivate(reward->id());
  walkTo({150, 166, 182});
  EXPECT_EQ(gen->roomList[1].roomState, d::kRoomCleared);
  EXPECT_TRUE(rt.exists(reward->id()));
  EXPECT_FALSE(north->Collider);
  EXPECT_EQ(g::dungeonGlobal.clearRooms, 0);
  // A cleared room entered again shuts nothing.
  addEnemies(1);
  walkTo({120, 104, 90, 104, 120, 166, 182});
  EXPECT_FALSE(north->Collider);
}

TEST_F(Gates, APausedGameHoldsThePassage) {
  addEnemies(1);
  walkTo({150, 166});
  g::coreGlobal.gamePause = true;
  walkTo({182, 190});
  EXPECT_EQ(gen->roomList[1].roomState, d::kRoomIdle);
  g::coreGlobal.gamePause = false;
  walkTo({190});
  EXPECT_EQ(gen->roomList[1].roomState, d::kRoomFighting);
}

// A shut gate is a wall: the player walking back out (against every solid entity, as it
// moves) and a walker (against walls) both stop at its room-side edge; once the room is
// cleared the same walk goes through into the hallway.
TEST_F(Gates, AShutGateHoldsThePlayerAndTheWalkersUntilItsRoomIsCleared) {
  addEnemies(1);
  walkTo({150, 166, 182});
  ASSERT_TRUE(north->Collider);
  auto walkOut = [&](fw::Instance& who, bool walker) {
    for (int i = 0; i < 30; ++i) {
      double h = 0, v = -2;
      if (walker)
        g::move_collision_enemy(who, h, v);
      else
        g::move_against_walls(who, h, v, 4, 7, g::par_entity::objectIndex());
    }
  };
  const double gateBottom = north->y + 16;
  player->y = 200;
  walkOut(*player, false);
  EXPECT_DOUBLE_EQ(player->y - 7, gateBottom) << "the player's feet stop at the gate";
  auto* walker = makeVictim(184, 200);
  walkOut(*walker, true);
  EXPECT_DOUBLE_EQ(walker->y - 7, gateBottom) << "and so does a walker";
  // Nothing stops a walk along the room's side of the gate.
  double h = 2, v = 0;
  g::move_against_walls(*player, h, v, 4, 7, g::par_entity::objectIndex());
  EXPECT_EQ(h, 2);

  g::dungeonRoom_enemyGone(1, gen->roomList[1].enemyList.front());
  ASSERT_FALSE(north->Collider);
  walkOut(*player, false);
  walkOut(*walker, true);
  EXPECT_LT(player->y, north->y) << "open, it lets the player out";
  EXPECT_LT(walker->y, north->y);
}

// The gates keep the player's handle from step to step: a player replaced by a new one (a
// death and a new run's player, a test's second stand-in) is found again, and no gate step
// looks anything up by name, shutting the room's gates included.
TEST_F(Gates, AReplacedPlayerIsFollowedWithoutALookUpByName) {
  addEnemies(2);
  fw::byname::clear();
  walkTo({150});
  rt.destroy(player->id());
  frames(2);
  EXPECT_FALSE(north->trigger) << "nobody touched it yet";
  player = makePlayer(184, 140);
  walkTo({150, 166, 182});
  EXPECT_TRUE(north->trigger);
  EXPECT_EQ(gen->roomList[1].roomState, d::kRoomFighting);
  EXPECT_TRUE(north->Collider);
  // Replaced again between two frames: the gate follows the newest player.
  rt.destroy(player->id());
  player = makePlayer(184, 140);
  gen->roomList[1].roomState = d::kRoomIdle;
  for (g::obj_gate* gt : {north, back}) gt->trigger = gt->isActi = false;
  walkTo({150, 166, 182});
  EXPECT_TRUE(north->isActi);
  for (const fw::byname::Lookup& l : fw::byname::seen())
    EXPECT_NE(l.object, "obj_gate") << fw::byname::describe({l});
}
