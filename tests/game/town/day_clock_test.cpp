// The day clock's step and keys, and the order of the day's end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/keycodes.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/game/day_end.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/core/globals.hpp"
#include "game/town/town_globals.hpp"
#include "tests/game/town/townsfolk_world.hpp"

namespace g = fw::game;
using g::coreGlobal;

namespace {

// Drives the clock frame by frame, or calls g::dayEnd() directly, with lambdas in place of the
// services and day-end hooks, so that a test can count calls or record their order. Both tables
// are global and are changed in place through g::services() and g::dayEndHooks(), so TearDown has
// to put back the copies held here or one test's lambdas would reach the next.
class DayClock : public fw::test::TownsfolkWorld {
 protected:
  void SetUp() override {
    TownsfolkWorld::SetUp();
    addTownRooms();
    // Copied after the base SetUp, so the copy includes whatever that installed.
    saved_ = g::services();
  }
  void TearDown() override {
    g::services() = saved_;
    g::dayEndHooks() = savedHooks_;
    TownsfolkWorld::TearDown();
  }
  g::Services saved_;
  // Copied while the fixture is constructed, before SetUp runs, so a hook installed during SetUp
  // is not part of what TearDown restores.
  g::DayEndHooks savedHooks_ = g::dayEndHooks();
};

// 85.8 game seconds over 60 frames is 1.43 a frame, the step that the single-frame checks below
// rely on. The day starts at 21600, which is 6 x 3600 or 06:00.
TEST_F(DayClock, RunsAtEightyFivePointEightGameSecondsARealSecond) {
  startPlanner();
  int listened = 0;
  g::services().processingTimerListen = [&] { ++listened; };
  for (int i = 0; i < 60; ++i) frame();
  EXPECT_NEAR(coreGlobal.GameTime, 21600 + 85.8, 1e-6);
  EXPECT_EQ(listened, 60);

  // Stopped: the listener still runs every frame; paused: nothing runs.
  coreGlobal.timeFlow = false;
  frame();
  EXPECT_NEAR(coreGlobal.GameTime, 21685.8, 1e-6);
  EXPECT_EQ(listened, 61);
  coreGlobal.gamePause = true;
  frame();
  EXPECT_EQ(listened, 61);
}

// The cap, 93600, is 26 x 3600: GameTime counts on past midnight to 02:00. The replaced service
// calls createTransition on every request, so five requests with one obj_transition show that a
// running wipe is not doubled.
TEST_F(DayClock, TheCapForcesOneWipeIntoTheDungeonButWaitsWhilePaused) {
  startPlanner("room_neighborhood");
  int entered = 0;
  g::services().enterDungeon = [&] {
    ++entered;
    coreGlobal.target_room = rt.findRoom("room_Dungeon");
    g::createTransition();
  };
  coreGlobal.GameTime = 93600;
  coreGlobal.gamePause = true;
  frame();
  EXPECT_EQ(entered, 0);
  EXPECT_EQ(rt.count<g::obj_transition>(), 0);

  coreGlobal.gamePause = false;
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(entered, 5);  // asked every frame ...
  EXPECT_EQ(rt.count<g::obj_transition>(), 1);  // ... one wipe
  EXPECT_EQ(coreGlobal.GameTime, 93600);        // and the clock stands
  EXPECT_EQ(coreGlobal.target_room, rt.findRoom("room_Dungeon"));
}

// The ordinary frame comes first to show that activation stays false below the cap, so the later
// true is due to the time alone.
TEST_F(DayClock, TheCapMakesTheItemBarUsableAgain) {
  startPlanner("room_neighborhood");
  const int hud = fw::objects().find("obj_HUD");
  ASSERT_GE(hud, 0);
  fw::Instance* h = rt.find(rt.instance_create_layer(0, 0, "Instances", hud));
  ASSERT_NE(h, nullptr);
  h->setVar("activation", false);
  frame();
  EXPECT_FALSE(h->getVar("activation").truthy());
  coreGlobal.GameTime = 93600;
  frame();
  EXPECT_TRUE(h->getVar("activation").truthy());
}

TEST_F(DayClock, NothingIsForcedInsideTheDungeon) {
  startPlanner("room_Dungeon");
  int entered = 0;
  g::services().enterDungeon = [&] { ++entered; };
  coreGlobal.GameTime = 93600;
  frame();
  EXPECT_EQ(entered, 0);
}

// With shortcuts on, K adds 60 game seconds in a frame: 93590 + 60 = 93650, which jumps over 93600
// without ever equalling it. The entry is still forced in that same frame, so the cap has to be
// tested as a lower bound, not as an exact time.
TEST_F(DayClock, HoldingKTenSecondsBeforeTheCapCarriesItFiftyPastAndStillForces) {
  startPlanner("room_businessRegion");
  int entered = 0;
  g::services().enterDungeon = [&] { ++entered; };
  const int K = fw::input::vk::letter('K');
  coreGlobal.GameTime = 93590;
  frame(K);  // without shortcuts the key does nothing
  EXPECT_NEAR(coreGlobal.GameTime, 93590 + 1.43, 1e-6);
  coreGlobal.Shortcut = true;
  coreGlobal.GameTime = 93590;
  // With the clock stopped, K's 60 seconds are the whole change; the normal step of 1.43 would
  // blur the exact comparison.
  coreGlobal.timeFlow = false;
  frame(K);
  EXPECT_EQ(coreGlobal.GameTime, 93650);
  EXPECT_EQ(entered, 1);
  frame(K);  // past the cap the key adds nothing
  EXPECT_EQ(coreGlobal.GameTime, 93650);

  // L adds an hour once per press, also while paused.
  devices.keyUp(K);
  coreGlobal.GameTime = 40000;
  coreGlobal.gamePause = true;
  const int L = fw::input::vk::letter('L');
  // The devices are driven by hand because the second frame needs L held but not newly pressed:
  // beginFrame without a keyUp gives that. 40000 + 3600 = 43600 means one hour was added over both
  // frames.
  devices.beginFrame();
  devices.keyDown(L);
  rt.runFrame();
  devices.beginFrame();
  rt.runFrame();  // still held: no second press
  EXPECT_EQ(coreGlobal.GameTime, 43600);
}

TEST_F(DayClock, TheDayEndRunsItsStepsInOrder) {
  startPlanner();
  std::vector<std::string> order;
  // The returned hook refers to the local order list, so it must not be called once this test has
  // ended; TearDown replaces it.
  auto note = [&](const char* what) { return [&order, what] { order.push_back(what); }; };
  g::DayEndHooks& h = g::dayEndHooks();
  h.processingFirstHalf = [&] {
    order.push_back("processingFirstHalf@" + std::to_string(static_cast<int>(coreGlobal.GameDays)));
  };
  h.guideFlags = note("guideFlags");
  h.lightingPhases = note("lightingPhases");
  h.farming = note("farming");
  h.processingSecondHalf = [&] {
    order.push_back("processingSecondHalf@" + std::to_string(static_cast<int>(coreGlobal.GameDays)) + "," +
                    std::to_string(static_cast<int>(coreGlobal.GameTime)));
  };
  h.resources = note("resources");
  // Copied before the hook is replaced, so the wrapper can look at the save and then run the real
  // step. Calling h.townsfolk from inside the wrapper would call the wrapper again.
  const auto townsfolk = h.townsfolk;
  h.townsfolk = [&] {
    // The save is already written with the new day.
    order.push_back("townsfolk saved day " + std::to_string(static_cast<int>(save->get("GameDays").real())));
    townsfolk();
  };
  g::addTriggerListener("dayEnd", [&](std::string_view) {
    order.push_back("trigger@" + std::to_string(static_cast<int>(coreGlobal.GameTime)));
  });
  coreGlobal.GameDays = 3;
  coreGlobal.GameTime = 43200;  // a day may end at noon
  coreGlobal.timeFlow = false;
  g::dayEnd();
  // The stamps fix when the globals change: the trigger still sees the old time and the first half
  // the old day, while the second half already sees day 4 at 21600.
  EXPECT_EQ(order, (std::vector<std::string>{"trigger@43200", "processingFirstHalf@3", "guideFlags", "lightingPhases",
                                             "farming", "processingSecondHalf@4,21600", "resources",
                                             "townsfolk saved day 4"}));
  EXPECT_EQ(coreGlobal.GameDays, 4);
  EXPECT_EQ(coreGlobal.GameTime, 21600);
  EXPECT_TRUE(coreGlobal.timeFlow);
}

TEST_F(DayClock, TheShopFlagSurvivesTheDayEnd) {
  startPlanner();
  ASSERT_TRUE(g::globalRegistry().set("open_beveragesShop", true));
  g::dayEnd();
  EXPECT_TRUE(g::globalRegistry().get("open_beveragesShop").truthy());
}

}  // namespace

namespace {

// The duplicate must be gone as soon as create returns, before a frame runs. A day started over
// would show as a changed GameTime, and two live clocks would reach 50002.86 after the frame.
TEST_F(DayClock, ASecondPlannerRemovesItselfAndLeavesTheDayAsItWas) {
  startPlanner();
  coreGlobal.GameTime = 50000;
  rt.create<g::obj_time_and_NPCBehaviorPlanning>(0, 0);
  EXPECT_EQ(rt.count<g::obj_time_and_NPCBehaviorPlanning>(), 1);
  EXPECT_EQ(coreGlobal.GameTime, 50000);
  EXPECT_EQ(g::townGlobal.NPCMap.size(), 7u);
  frame();
  EXPECT_NEAR(coreGlobal.GameTime, 50001.43, 1e-6);  // one clock, one step a frame
}

}  // namespace
