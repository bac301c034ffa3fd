// The run controller: the run state it resets, the hit-stop's countdown and release, the run
// clock, the guides of the first two nights, the hand-over at the first step and the home
// trip's one fresh town player.
#include <gtest/gtest.h>

#include "game/core/contracts/services.hpp"
#include "game/core/globals.hpp"
#include "game/core/module.hpp"
#include "game/dungeon/combat/weapons/passive_skills.hpp"
#include "game/dungeon/dungeon_globals.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/dungeon/world/generator/obj_randomDungeon.hpp"
#include "game/dungeon/world/run/dungeon_start.hpp"
#include "engine/core/log.hpp"
#include "game/dungeon/world/run/obj_dungeonGame.hpp"
#include "game/story/story_globals.hpp"
#include "game/town/player/obj_player.hpp"
#include "tests/game/dungeon/dungeon_world.hpp"

namespace g = fw::game;

class RunController : public fw::test::DungeonWorld {
 protected:
  void SetUp() override {
    DungeonWorld::SetUp();
    saved = g::services().openDialogueBox;
    g::services().openDialogueBox = [this](std::string_view node) { opened.emplace_back(node); };
  }
  void TearDown() override {
    g::services().openDialogueBox = saved;
    DungeonWorld::TearDown();
  }
  g::obj_dungeonGame* start() { return rt.create<g::obj_dungeonGame>(0, 0); }
  // Steps until the game runs again; answers how many steps stayed paused.
  int pausedSteps() {
    int n = 0;
    while (g::coreGlobal.gamePause && n < 100) {
      frames(1);
      ++n;
    }
    return n;
  }

  std::function<void(std::string_view)> saved;
  std::vector<std::string> opened;
};

TEST_F(RunController, CreationResetsTheRunAndAppliesTheSkillsHeld) {
  g::DungeonGlobals& d = g::dungeonGlobal;
  d.GameTime_dungeon = 40;
  d.enemyDefeat = d.clearRooms = d.getSouls = 3;
  d.knockbackCD = 9;
  d.dungeonGetIngredients = {"Ingredient_0001"};
  d.attributePromotion.damage = 7;
  d.curPassiveSkills.set("bullet_size_up", 1);
  g::coreGlobal.timeFlow = true;
  auto* c = start();
  EXPECT_EQ(c->depth, -9999);
  EXPECT_EQ(d.GameTime_dungeon, 0);
  EXPECT_EQ(d.enemyDefeat + d.clearRooms + d.getSouls, 0);
  EXPECT_EQ(d.knockbackCD, 2);
  EXPECT_TRUE(d.dungeonGetIngredients.empty());
  EXPECT_EQ(d.attributePromotion.damage, 1);
  EXPECT_DOUBLE_EQ(d.attributePromotion.bulletSize, 1.2);
  EXPECT_FALSE(g::coreGlobal.timeFlow) << "the day clock stands still for the run";
  EXPECT_TRUE(c->hud);
  EXPECT_EQ(d.collisionMap, rt.layer_get_id("Collision"));
  EXPECT_EQ(d.hollowColMap, rt.layer_get_id("HollowCollision"));
}

struct HitStopCase {
  const char* what;
  double first, second;  // seconds; second 0: none
  int gap;               // steps between the two
  int pausedAfter;       // paused steps after the last start, release step included
};

class HitStops : public RunController, public ::testing::WithParamInterface<HitStopCase> {};

TEST_P(HitStops, HoldTheGameForTheirFramesAndReleaseOnTheStepAfter) {
  start();
  const HitStopCase& c = GetParam();
  g::game_pause_timer(c.first);
  if (c.second > 0) {
    frames(c.gap);
    g::game_pause_timer(c.second);
  }
  EXPECT_EQ(pausedSteps(), c.pausedAfter) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, HitStops,
    ::testing::Values(HitStopCase{"PlayerHurt", 0.1, 0, 0, 7},  // six frame units, released on the seventh step
                      HitStopCase{"Explosion", 0.2, 0, 0, 13},
                      HitStopCase{"ShorterReplacesLonger", 0.2, 0.1, 2, 7},
                      HitStopCase{"LongerReplacesShorter", 0.1, 0.2, 2, 13}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(RunController, WithoutAControllerAHitStopDoesNothing) {
  g::game_pause_timer(0.2);
  EXPECT_FALSE(g::coreGlobal.gamePause);
}

TEST_F(RunController, TheRunClockStandsStillWhileTheGameIsPaused) {
  start();
  frames(60);
  EXPECT_NEAR(g::dungeonGlobal.GameTime_dungeon, 1, 1e-9);
  g::game_pause_timer(0.5);
  frames(10);
  EXPECT_NEAR(g::dungeonGlobal.GameTime_dungeon, 1, 1e-9);
  g::coreGlobal.gamePause = false;
  auto* c = rt.first<g::obj_dungeonGame>();
  c->pauseTimerOn = false;
  g::coreGlobal.gamePause = true;  // a menu
  frames(10);
  EXPECT_NEAR(g::dungeonGlobal.GameTime_dungeon, 1, 1e-9);
}

TEST_F(RunController, TheFirstTwoNightsOpenTheirGuideOncePerStartOfTheGame) {
  for (double day : {1.0, 1.0, 2.0, 2.0, 3.0}) {
    g::coreGlobal.GameDays = day;
    auto* c = start();
    frames(2);
    c->instance_destroy();
  }
  EXPECT_EQ(opened, (std::vector<std::string>{"Guide_firstday_dungeon", "Guide_secondday_dungeon"}));
  g::storyGlobal.guideUI_firstDay_dungeon = false;  // what a new start of the game does
  g::coreGlobal.GameDays = 1;
  start();
  frames(1);
  EXPECT_EQ(opened.back(), "Guide_firstday_dungeon");
}

TEST_F(RunController, TheTownPlayerSleepsThroughTheRunAndHomeMakesAFreshOne) {
  auto* town = rt.create<g::obj_player>(40, 40);
  const fw::InstanceId kept = town->id();
  town->lock(fw::InstanceId{});
  start();
  frames(1);
  EXPECT_FALSE(rt.exists(kept)) << "asleep for the run";
  EXPECT_NE(rt.findAny(kept), nullptr);
  rt.room_goto(rt.findRoom("room_myroom"));
  frames(1);
  g::forEachModule(&g::GameModule::roomStart, rt);  // the game manager's room start
  EXPECT_EQ(rt.findAny(kept), nullptr) << "the kept one is gone";
  ASSERT_EQ(rt.count<g::obj_player>(), 1) << "home makes one player";
  EXPECT_FALSE(rt.first<g::obj_player>()->locked());
}

TEST_F(RunController, TheTripHomeGoesToThePlayersRoomFacingRight) {
  g::dungeonGame_exit();
  EXPECT_EQ(g::coreGlobal.target_room, rt.findRoom("room_myroom"));
  EXPECT_EQ(g::coreGlobal.target_x, 144);
  EXPECT_EQ(g::coreGlobal.target_y, 120);
  EXPECT_EQ(g::coreGlobal.target_direction, 0);
}

TEST_F(RunController, WithoutUsablePrefabsTheNightEndsAtOnce) {
  g::coreGlobal.DunRoomData = fw::Value();  // the prefab file was missing or not an object
  fw::log::LogCapture log;
  rt.create<g::obj_randomDungeon>(0, 0);
  EXPECT_TRUE(log.contains("no usable room prefabs"));
  start();
  frames(1);
  EXPECT_EQ(g::coreGlobal.target_room, rt.findRoom("room_myroom"));
  EXPECT_TRUE(rt.exists<g::obj_transition>()) << "the wipe home";
}

// The wipe that brought the player to a night with no floor is still uncovering it at the
// controller's first step; a trip home asked for then would only rewrite that wipe's target
// and leave the player in the dark room. The trip starts once the wipe is gone, and the
// message waits for the player to be home.
TEST_F(RunController, ANightWithNoFloorGoesHomeOnceTheWipeInIsOver) {
  g::coreGlobal.DunRoomData = fw::Value();
  rt.create<g::obj_randomDungeon>(0, 0);
  auto* wipeIn = rt.create<g::obj_transition>(0, 0);
  wipeIn->isTrans = true;  // past its room change, uncovering
  wipeIn->index = wipeIn->frames;
  g::coreGlobal.target_room = rt.findRoom("room_Dungeon");
  start();
  frames(1);
  EXPECT_NE(g::coreGlobal.target_room, rt.findRoom("room_myroom")) << "not while the wipe in runs";
  EXPECT_FALSE(g::dungeonGlobal.nightUnreadable);
  rt.destroy(wipeIn->id());
  frames(1);
  EXPECT_EQ(g::coreGlobal.target_room, rt.findRoom("room_myroom"));
  ASSERT_EQ(rt.count<g::obj_transition>(), 1) << "one wipe home";
  EXPECT_TRUE(g::dungeonGlobal.nightUnreadable) << "said at the trip's end";
  frames(3);
  EXPECT_EQ(rt.count<g::obj_transition>(), 1) << "asked for once";
}
