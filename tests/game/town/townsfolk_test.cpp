// The townsfolk: schedule steps, the planner's room conversions, bodies walking, waiting,
// hurrying and chatting, the shop manager's nodes, the day end's rebuild, the daily lines.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/runtime/assets.hpp"
#include "game/core/contracts/quests.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/game/day_end.hpp"
#include "game/core/globals.hpp"
#include "game/town/npc/npc_steps.hpp"
#include "game/town/npc/obj_manager.hpp"
#include "game/town/npc/obj_npc.hpp"
#include "game/town/player/obj_player.hpp"
#include "game/town/town_globals.hpp"
#include "tests/game/town/townsfolk_world.hpp"

namespace g = fw::game;
using g::coreGlobal;
using g::townGlobal;
using fw::PathDef;

namespace {

// The tests drive townspeople through their day by setting the game clock, running frames or
// single steps, and reading the results. Each person has a lasting record in NPCMap and, while in
// the player's room, a body of type obj_npc; entering a room builds the body from the record, and
// leaving writes its progress back. A schedule is a queue of step pointers whose front is removed
// once it completes. startPlanner() fills the records, so it comes before any lookup, and values
// in Save have to be set before it. Dialogue nodes are collected in opened instead of being shown.
class Townsfolk : public fw::test::TownsfolkWorld {
 protected:
  void SetUp() override {
    TownsfolkWorld::SetUp();
    // Both service tables are shared by the whole process and tests put their own lambdas in them,
    // so copies are kept for TearDown.
    savedServices_ = g::services();
    savedQuests_ = g::questServices();
    // A 150-pixel straight walk in the neighbourhood and one in the business region.
    addPath("room_neighborhood", 68, {{-8, 368}, {142, 368}});
    addPath("room_businessRegion", 69, {{-8, 331}, {92, 331}});
    addTownRooms();
    // Captures the fixture itself, so it must not stay installed after the test.
    g::services().openDialogueBox = [this](std::string_view node) { opened.emplace_back(node); };
  }
  void TearDown() override {
    // Restored before the base teardown, as the installed lambdas may refer to locals of a test
    // that has already returned.
    g::services() = savedServices_;
    g::questServices() = savedQuests_;
    TownsfolkWorld::TearDown();
  }
  // Dereferenced without a check, so the planner must have started. The reference is looked up
  // anew on each call, which matters after a day end rebuilds the people.
  g::NPC& yang() { return *townGlobal.NPCMap.find("npc_yang"); }
  // The name has to be in the map, but the result may be null: that is how the tests see that a
  // person has no body.
  g::obj_npc* body(const char* name) { return g::bodyOf(*townGlobal.NPCMap.find(name)); }

  std::vector<std::string> opened;
  g::Services savedServices_;
  g::QuestServices savedQuests_;
};

// --- the step functions, one call each --------------------------------------------------------

struct StepCase {
  // Becomes part of the generated test name, so it has to be unique and made of letters and
  // digits.
  const char* name;
  const char* playerRoom;
  // Prepares the record before the step runs; left empty where the fresh record will do.
  std::function<void(g::NPC&)> before;
  g::NpcStep step;
  // Whether one call finishes the step, which shows as the step leaving the queue.
  bool completes;
  std::function<void(const g::NPC&, fw::Runtime&)> check;
};

g::NpcStep creat(double time, int room, double x, double y, double f) {
  g::NpcStep s{g::StepKind::creat};
  s.time = time, s.room = room, s.x = x, s.y = y, s.facing = f;
  return s;
}
// A facing of -4 means keep the present one, and a room of -4 means no room at all.
g::NpcStep moveTo(int room, double x, double y, double f) {
  g::NpcStep s{g::StepKind::position_move};
  s.room = room, s.x = x, s.y = y, s.facing = f;
  return s;
}

class StepFunctions : public Townsfolk, public ::testing::WithParamInterface<StepCase> {};

// Rooms by their index in the town world: 0 parent, 5 neighbourhood, 6 business region.
constexpr int kNeighbourhood = 5, kBusiness = 6;

TEST_P(StepFunctions, OneCall) {
  // Kept as a reference because the queue below stores the address of the step inside it.
  const StepCase& c = GetParam();
  startPlanner(c.playerRoom);
  // 08:20, set after the planner has started. The cases choose their times around this value.
  coreGlobal.GameTime = 30000;
  g::NPC& n = yang();
  n.behaviour = {&c.step};
  if (c.before) c.before(n);
  // The body is looked up after the preparation, so one made there is passed on, and null is
  // passed where there is none.
  g::runFirstStep(n, g::bodyOf(n));
  EXPECT_EQ(n.behaviour.empty(), c.completes);
  c.check(n, rt);
}

// Puts a person in a room the way the game keeps it: the record always says where they are, while
// a body is made only if that room is the one running.
void standingIn(g::NPC& n, int room, double x, double y) {
  n.curRoom = room;
  n.x = x, n.y = y;
  if (room == fw::Runtime::current().room()) g::makeBody(n, x, y);
}

// The clock stands at 30000 in each case. A creat step due at 30001 stays in the queue, one due at
// exactly 30000 runs, and one due at 100 still runs late, so a person is not lost when their time
// was skipped.
INSTANTIATE_TEST_SUITE_P(
    Townsfolk, StepFunctions,
    ::testing::Values(
        StepCase{"CreatBeforeItsTimeDoesNothing", "room_neighborhood", {}, creat(30001, kNeighbourhood, 1, 2, 0), false,
                 [](const g::NPC& n, fw::Runtime& rt) {
                   // The record still holds -4, no room, so the early step has changed nothing.
                   EXPECT_EQ(n.curRoom, -4);
                   EXPECT_EQ(rt.count<g::obj_npc>(), 0);
                 }},
        StepCase{"CreatLongPastItsTimeInAnotherRoomOnlyWritesTheRecord", "room_parent", {},
                 creat(100, kNeighbourhood, 1, 2, 180), true,
                 [](const g::NPC& n, fw::Runtime& rt) {
                   EXPECT_EQ(n.curRoom, kNeighbourhood);
                   EXPECT_EQ(n.x, 1);
                   EXPECT_EQ(n.direction, 180);
                   // The record places the person in the neighbourhood, yet exist stays false: it
                   // tells whether there is a body, not whether the person is somewhere.
                   EXPECT_FALSE(n.exist);
                   EXPECT_EQ(rt.count<g::obj_npc>(), 0);
                 }},
        StepCase{"CreatInThePlayersRoomMakesTheBody", "room_neighborhood", {}, creat(30000, kNeighbourhood, 40, 50, 90),
                 true,
                 [](const g::NPC& n, fw::Runtime&) {
                   ASSERT_TRUE(n.exist);
                   g::obj_npc* b = g::bodyOf(n);
                   ASSERT_NE(b, nullptr);
                   EXPECT_EQ(b->x, 40);
                   EXPECT_EQ(b->direction, 90);
                   // The key ties the body back to its record.
                   EXPECT_EQ(b->key, "npc_yang");
                   EXPECT_EQ(b->stateName(), "initial");
                 }},
        StepCase{"MovingToNoRoomRemovesTheBody", "room_neighborhood",
                 [](g::NPC& n) { standingIn(n, kNeighbourhood, 10, 10); }, moveTo(-4, -1, -1, 270), true,
                 [](const g::NPC& n, fw::Runtime& rt) {
                   EXPECT_FALSE(n.exist);
                   // The list of people with bodies has to lose its entry together with the
                   // instance, or it would name a body that is gone.
                   EXPECT_TRUE(townGlobal.existNPC.empty());
                   EXPECT_EQ(rt.count<g::obj_npc>(), 0);
                   EXPECT_EQ(n.curRoom, -4);
                   // The facing is written even though the person goes to no room.
                   EXPECT_EQ(n.direction, 270);
                 }},
        StepCase{"MovingWithinTheRoomMakesTheBodyJump", "room_neighborhood",
                 [](g::NPC& n) { standingIn(n, kNeighbourhood, 10, 10); }, moveTo(kNeighbourhood, 70, 80, -4), true,
                 [](const g::NPC& n, fw::Runtime&) {
                   // The same body is moved, not removed. One coordinate is read from the body and
                   // the other from the record, as both have to follow.
                   ASSERT_NE(g::bodyOf(n), nullptr);
                   EXPECT_EQ(g::bodyOf(n)->x, 70);
                   EXPECT_EQ(n.y, 80);
                 }},
        StepCase{"MovingIntoThePlayersRoomMakesABody", "room_businessRegion", {}, moveTo(kBusiness, -8, 331, 0), true,
                 [](const g::NPC& n, fw::Runtime&) {
                   ASSERT_TRUE(n.exist);
                   EXPECT_EQ(g::bodyOf(n)->x, -8);
                 }},
        StepCase{"MovingElsewhereWithoutAFacingKeepsIt", "room_parent",
                 [](g::NPC& n) { n.direction = 90; }, moveTo(kBusiness, 5, 6, -4), true,
                 [](const g::NPC& n, fw::Runtime& rt) {
                   EXPECT_EQ(n.curRoom, kBusiness);
                   // The step's facing is -4, so the 90 set beforehand stays.
                   EXPECT_EQ(n.direction, 90);
                   EXPECT_EQ(rt.count<g::obj_npc>(), 0);
                 }},
        StepCase{"DestroyWithoutABodyClearsTheRecord", "room_parent",
                 [](g::NPC& n) { standingIn(n, kBusiness, 3, 4); }, g::NpcStep{g::StepKind::destroy}, true,
                 [](const g::NPC& n, fw::Runtime&) {
                   // Back to the values that mean nowhere: no room and a position of -1.
                   EXPECT_EQ(n.curRoom, -4);
                   EXPECT_EQ(n.x, -1);
                 }},
        StepCase{"DestroyInThePlayersRoomRemovesTheBody", "room_businessRegion",
                 [](g::NPC& n) { standingIn(n, kBusiness, 3, 4); }, g::NpcStep{g::StepKind::destroy}, true,
                 [](const g::NPC& n, fw::Runtime& rt) {
                   EXPECT_FALSE(n.exist);
                   EXPECT_EQ(rt.count<g::obj_npc>(), 0);
                 }},
        StepCase{"WaitingBeforeItsTimeStays", "room_parent", {},
                 [] {
                   // The step is filled in by a lambda called on the spot, as the table needs a
                   // finished value. 68400 is 19:00, still ahead of the clock at 08:20.
                   g::NpcStep s{g::StepKind::wait_to_time};
                   s.time = 68400;
                   return s;
                 }(),
                 false, [](const g::NPC&, fw::Runtime&) {}},
        StepCase{"WaitingPastItsTimeEndsAtOnce", "room_parent", {},
                 [] {
                   g::NpcStep s{g::StepKind::wait_to_time};
                   // 07:00 has passed, so a person who reaches this step late does not wait at
                   // all.
                   s.time = 25200;
                   return s;
                 }(),
                 true, [](const g::NPC&, fw::Runtime&) {}},
        StepCase{"AGlobalIsSetThroughTheRegistry", "room_parent", {},
                 [] {
                   g::NpcStep s{g::StepKind::change_global_variable};
                   s.name = "open_beveragesShop";
                   s.value = true;
                   return s;
                 }(),
                 true,
                 [](const g::NPC&, fw::Runtime&) {
                   // Read back by name through the registry, the same way the step reaches it.
                   EXPECT_TRUE(g::globalRegistry().get("open_beveragesShop").truthy());
                 }},
        StepCase{"AStateIsKeptInTheRecordWithoutABody", "room_parent", {},
                 [] {
                   g::NpcStep s{g::StepKind::state_change};
                   // With no body to change, the state goes into the record, where a body made
                   // later can pick it up.
                   s.name = "cakeShop";
                   return s;
                 }(),
                 true, [](const g::NPC& n, fw::Runtime&) { EXPECT_EQ(n.state, "cakeShop"); }},
        StepCase{"AWalkWithoutABodyWaitsForItsEndTime", "room_parent",
                 [](g::NPC& n) {
                   n.isPathing = true;
                   // Half a second after the clock, so the walk is not over yet and the step must
                   // stay.
                   n.endTime = 30000.5;
                 },
                 g::NpcStep{g::StepKind::run_path}, false,
                 [](const g::NPC& n, fw::Runtime&) { EXPECT_TRUE(n.isPathing); }},
        StepCase{"AWalkWithoutABodyEndsAtThePathsLastPoint", "room_parent",
                 [](g::NPC& n) {
                   n.isPathing = true;
                   n.path = g::authoredPath(kNeighbourhood, 68);
                   // Already past. Flee and the emotion are set to other than their resting values
                   // so that the checks can see them cleared.
                   n.endTime = 29000;
                   n.flee = true;
                   n.pathingEmotion = 2;
                 },
                 g::NpcStep{g::StepKind::run_path}, true,
                 [](const g::NPC& n, fw::Runtime&) {
                   // Nobody has moved the person along the path; the end point of path 68 is
                   // written straight to the record.
                   EXPECT_EQ(n.x, 142);
                   EXPECT_EQ(n.y, 368);
                   EXPECT_FALSE(n.isPathing);
                   EXPECT_FALSE(n.flee);
                   EXPECT_EQ(n.pathingEmotion, 0);
                   EXPECT_EQ(n.state, "idle");
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Townsfolk, AWalkStartsWithItsEndTimeAndAMissingPathEndsAtOnce) {
  startPlanner();
  coreGlobal.GameTime = 30000;
  g::NPC& n = yang();
  g::NpcStep walk{g::StepKind::start_path};
  walk.room = kNeighbourhood;
  walk.path = 68;
  g::npc_start_path(n, nullptr, walk);
  // 150 pixels at 0.3 a frame take 500 frames, and each frame counts 1.43 game seconds.
  EXPECT_NEAR(n.endTime, 30000 + 150 / 0.3 * 1.43, 1e-9);  // 715 game seconds
  EXPECT_EQ(n.state, "pathing");

  fw::log::LogCapture log;
  // A position that lies on neither path, to show later that a missing path leaves it alone.
  n.x = 7, n.y = 8;
  walk.path = 99;
  g::npc_start_path(n, nullptr, walk);
  EXPECT_TRUE(log.contains("no path 99"));
  // The end time is now, so the run_path step that follows does not hold up the rest of the day.
  EXPECT_EQ(n.endTime, 30000);
  n.behaviour = {};
  g::NpcStep run{g::StepKind::run_path};
  n.behaviour = {&run};
  // With no body the walk is judged by its end time, which has come. There is no path to take a
  // last point from.
  g::runFirstStep(n, nullptr);
  EXPECT_TRUE(n.behaviour.empty());
  EXPECT_EQ(n.x, 7);  // where the step before left it
}

TEST_F(Townsfolk, TheSheetsRowFollowsTheFacingAndTheCounterWraps) {
  fw::SpriteMeta sheet;
  sheet.name = "spr_test_townsfolk_sheet";
  // The sheet holds four strips, one for each facing, so strip 3 starts at frame 6.
  sheet.frames = 8;  // two frames a strip
  sheet.fps = 30;
  const int sprite = fw::assets().addSprite(sheet);
  startPlanner("room_neighborhood");
  g::NPC& n = yang();
  n.sprite = sprite;
  g::obj_npc* b = g::makeBody(n, 0, 0);
  ASSERT_NE(b, nullptr);
  // Facings are grouped around the four directions: 315 and 44 both belong to strip 0, so that
  // group runs across the point where the angle wraps.
  for (auto [facing, strip] : std::vector<std::pair<double, int>>{{0, 0}, {90, 1}, {180, 2}, {270, 3}, {315, 0}, {44, 0}}) {
    // The counter starts at 0 each time, so the frame shown is the first of the strip. The call
    // shows it first and then moves the counter on by 0.5.
    n.localImage = 0;
    b->direction = facing;
    g::npc_update_sprite(n);
    EXPECT_EQ(b->image_index, 2 * strip) << facing;
    EXPECT_EQ(n.localImage, 0.5);
  }
  n.localImage = 1.5;
  g::npc_update_sprite(n, 2);  // 1.5 + 1 reaches the strip's end
  // 2.5 would leave 0.5 over in a strip of two frames, but the counter goes back to 0 and drops
  // the rest.
  EXPECT_EQ(n.localImage, 0);
}

// --- the planner ------------------------------------------------------------------------------

TEST_F(Townsfolk, AWalkerIsFoundWhereItsWalkHasComeToAndLeavesOnTime) {
  startPlanner();
  // With the flow off the clock stays where the test puts it, so the end times can be compared
  // exactly.
  coreGlobal.timeFlow = false;
  coreGlobal.GameTime = 25200;  // 07:00: yang comes in and starts the 150-pixel walk
  // One frame for coming in and one for starting the walk, since the steps are taken one after the
  // other.
  frame();
  frame();
  ASSERT_TRUE(yang().isPathing);
  EXPECT_NEAR(yang().endTime, 25200 + 715, 1e-9);

  // 143 of the 715 seconds have gone, a fifth of the walk.
  coreGlobal.GameTime = 25200 + 143;
  goTo("room_neighborhood");
  g::obj_npc* b = body("npc_yang");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->stateName(), "pathing");
  EXPECT_NEAR(b->follower().position(), 0.2, 1e-9);
  // A fifth of 150 pixels is 30, so the body appears at x = 22 and not at the start of the path.
  EXPECT_NEAR(b->x, -8 + 30, 1e-9);

  // Bodies walk 0.3 pixels a frame, whatever the clock does.
  const double x = b->x;
  frame();
  EXPECT_NEAR(b->x - x, 0.3, 1e-9);

  b->follower().setPosition(0.6 - 0.3 / 150);  // the frame that leaves walks on to 0.6
  coreGlobal.GameTime = 30000;
  goTo("room_parent");
  EXPECT_FALSE(yang().exist);
  // At 0.6 there is 0.4 of the walk left, and 0.4 * 715 = 286 seconds. The end time is reckoned
  // anew from where the body got to, not kept from 07:00.
  EXPECT_NEAR(yang().endTime, 30000 + 286, 1e-9);
  EXPECT_EQ(yang().state, "pathing");

  // Its walk ends off-room at that time, at the path's end, and it stands there.
  coreGlobal.GameTime = 30287;
  frame();
  EXPECT_FALSE(yang().isPathing);
  EXPECT_EQ(yang().x, 142);
  EXPECT_EQ(yang().state, "idle");
}

TEST_F(Townsfolk, ACounterStateSetOffRoomShowsOnEntering) {
  startPlanner();
  coreGlobal.timeFlow = false;
  g::NPC& laoshu = *townGlobal.NPCMap.find("npc_laoshu");
  // Without steps left, nothing can move the person away from the counter during the test.
  laoshu.behaviour.clear();
  laoshu.curRoom = rt.findRoom("room_cakeShop");
  laoshu.x = 132, laoshu.y = 62;
  laoshu.state = "cakeShop";
  goTo("room_cakeShop");
  g::obj_npc* b = body("npc_laoshu");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->stateName(), "cakeShop");
  EXPECT_EQ(b->direction, 270);
  // The 20 characters are the fixed stem; what follows it is left out of the comparison.
  EXPECT_EQ(b->StartNode.substr(0, 20), "npc_laoshu_cakeShop_");
  goTo("room_parent");
  // Leaving removes the body but writes its state back, so the next visit can show it again.
  EXPECT_EQ(laoshu.state, "cakeShop");
  EXPECT_EQ(rt.count<g::obj_npc>(), 0);
}

TEST_F(Townsfolk, NoOneShowsBeforeTheirTimeOrWhileHidden) {
  startPlanner("room_neighborhood");
  coreGlobal.timeFlow = false;
  // 06:23:20.
  coreGlobal.GameTime = 23000;  // before everyone's first step but the manager's
  frame();
  EXPECT_EQ(rt.count<g::obj_npc>(), 0);
  g::NPC& n = yang();
  n.behaviour.clear();
  // A record in no room must not get a body when the player enters a room.
  n.curRoom = -4;
  goTo("room_businessRegion");
  EXPECT_EQ(body("npc_yang"), nullptr);
}

// --- bodies ------------------------------------------------------------------------------------

TEST_F(Townsfolk, ABlockedWalkerWaitsThreeSixtyThenOneEightyThenTurnsAngry) {
  startPlanner();
  coreGlobal.timeFlow = false;
  coreGlobal.GameTime = 25200;
  goTo("room_neighborhood");
  frame();
  frame();  // made, then on its path
  g::obj_npc* b = body("npc_yang");
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(b->stateName(), "pathing");
  // Five pixels ahead on the walker's path, which runs to the right.
  auto* player = rt.create<g::obj_player>(b->x + 5, b->y);
  frame();
  EXPECT_EQ(b->stateName(), "waiting");
  const double stoodAt = b->x;
  // The frame above began the wait. After 359 more it still stands, and the next one, the 360th,
  // ends it.
  for (int i = 0; i < 359; ++i) frame();
  EXPECT_EQ(b->stateName(), "waiting");
  EXPECT_EQ(b->x, stoodAt);
  frame();  // 360 frame units
  EXPECT_EQ(b->stateName(), "flee");
  EXPECT_EQ(yang().pathingEmotion, 1);
  EXPECT_TRUE(yang().flee);
  const double x = b->x;
  frame();
  // Half as fast again as the usual 0.3. The player has not moved, so a hurrying walker is not
  // stopped by them.
  EXPECT_NEAR(b->x - x, 0.45, 1e-9);  // hurries past the player

  // A chat calms an annoyed walker's pace; the daily node opens and the counter resets.
  b->interactive_event();
  EXPECT_EQ(b->stateName(), "dialogue");
  EXPECT_EQ(opened.back(), yang().dailyText);
  // The chat lasts a single frame here, as the recorded node opens no box.
  frame();
  EXPECT_EQ(b->stateName(), "pathing");
  // The hurry ends, but the emotion stays at 1. That is why the next wait lasts 180 frames instead
  // of 360.
  EXPECT_FALSE(yang().flee);

  // Blocks the walker again, as it had gone past the player.
  player->x = b->x + 5;
  player->y = b->y;
  frame();
  EXPECT_EQ(b->stateName(), "waiting");
  for (int i = 0; i < 180; ++i) frame();
  EXPECT_EQ(b->stateName(), "flee");
  EXPECT_EQ(yang().pathingEmotion, 2);

  b->interactive_event();
  // At emotion 2 the angry node takes the place of the daily line.
  EXPECT_EQ(opened.back(), "npc_yang_angry");
}

TEST_F(Townsfolk, AnAngryWalkerWaitsForAsLongAsItIsBlocked) {
  startPlanner();
  coreGlobal.timeFlow = false;
  coreGlobal.GameTime = 25200;
  goTo("room_neighborhood");
  frame();
  frame();
  g::obj_npc* b = body("npc_yang");
  ASSERT_NE(b, nullptr);
  // Set directly, to skip the two waits that would lead here.
  yang().pathingEmotion = 2;
  auto* player = rt.create<g::obj_player>(b->x + 5, b->y);
  // Far beyond both 360 and 180, so a time limit still in force would show as a change of state.
  for (int i = 0; i < 2000; ++i) frame();
  EXPECT_EQ(b->stateName(), "waiting");
  player->x = 500;  // steps aside
  frame();
  EXPECT_EQ(b->stateName(), "pathing");
}

TEST_F(Townsfolk, PauseHoldsAWalker) {
  startPlanner();
  coreGlobal.GameTime = 25200;
  goTo("room_neighborhood");
  frame();
  frame();
  g::obj_npc* b = body("npc_yang");
  ASSERT_NE(b, nullptr);
  // This test leaves timeFlow alone, so the clock standing still below has to come from the pause.
  coreGlobal.gamePause = true;
  const double x = b->x, t = coreGlobal.GameTime;
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(b->x, x);
  EXPECT_EQ(coreGlobal.GameTime, t);
}

TEST_F(Townsfolk, ABodyEndsItsWalkAtThePathsEndAndGoesOnWithItsDay) {
  startPlanner();
  coreGlobal.timeFlow = false;
  coreGlobal.GameTime = 25200;
  goTo("room_neighborhood");
  frame();
  ASSERT_NE(body("npc_yang"), nullptr);
  // Starts at one because a frame has already run since entering the room.
  int frames = 1;
  // The loop ends when the body goes, which happens as the next step takes the person to another
  // room. The bound of 600 keeps a walk that never ends from hanging the test.
  for (; frames < 600 && body("npc_yang"); ++frames) frame();
  EXPECT_NEAR(frames, 501, 2);  // 150 pixels at 0.3, then the step into the business region
  EXPECT_EQ(yang().curRoom, kBusiness);
  // The start of the walk in the business region: the record is already placed for the next path
  // although the player is elsewhere.
  EXPECT_EQ(yang().x, -8);
  EXPECT_EQ(yang().y, 331);
}

// --- the shop manager --------------------------------------------------------------------------

TEST_F(Townsfolk, TheManagersPostNodeFollowsTheGuideAndTheDay) {
  startPlanner();
  struct Case {
    bool offWork, guide, talked;
    double day;
    const char* node;
  };
  // Before the end of work the guide alone picks the node. After it the guide comes first, even
  // when she has been talked to; then having talked gives manager4; then days 2 to 4 each have
  // their own node, and day 5 falls back to manager4.
  for (const Case& c : std::vector<Case>{{false, false, false, 2, "BeveragesShop_manager1"},
                                         {false, true, false, 1, "BeveragesShop_manager_firstday13"},
                                         {true, true, true, 1, "BeveragesShop_manager_offWork_firstday"},
                                         {true, false, true, 2, "BeveragesShop_manager4"},
                                         {true, true, false, 1, "BeveragesShop_manager_offWork_firstday"},
                                         {true, false, false, 2, "BeveragesShop_manager_offWork_secondday"},
                                         {true, false, false, 3, "BeveragesShop_manager_offWork_thirdday"},
                                         {true, false, false, 4, "BeveragesShop_manager_offWork_fourthday"},
                                         {true, false, false, 5, "BeveragesShop_manager4"}}) {
    // The flags are global and would carry over from the previous round, so each round sets them
    // all.
    g::setGlobalFlag("guideUI_offWork", c.offWork);
    g::setGlobalFlag("guide", c.guide);
    g::setGlobalFlag("guideUI_talked_preparation", c.talked);
    coreGlobal.GameDays = c.day;
    EXPECT_EQ(g::managerPostNode(), c.node) << c.offWork << c.guide << c.talked << c.day;
  }
}

TEST_F(Townsfolk, OnDayTwoAfterWorkSheOffersTheDaysLineUntilTalkedTo) {
  // Has to be in the save before startPlanner reads the day from it.
  coreGlobal.Save->set("GameDays", 2);
  startPlanner();
  g::setGlobalFlag("guideUI_offWork", true);
  g::NPC& m = *townGlobal.NPCMap.find("npc_dianzhang");
  // Emptied so that her schedule does not take her away from the post.
  m.behaviour.clear();
  m.curRoom = rt.findRoom("room_beveragesShop_0_preparation");
  m.x = 224, m.y = 64;
  m.state = "beveragesShop";
  goTo("room_beveragesShop_0_preparation");
  g::obj_npc* b = body("npc_dianzhang");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->StartNode, "BeveragesShop_manager_offWork_secondday");
  b->interactive_event();
  EXPECT_EQ(opened.back(), "BeveragesShop_manager_offWork_secondday");
  EXPECT_EQ(b->stateName(), "beveragesShop");  // the counter state opens the box and stays
  // The chat itself replaces the node, so a second talk on the same visit does not repeat the
  // day's line.
  EXPECT_EQ(b->StartNode, "BeveragesShop_manager4");
  goTo("room_parent");
  goTo("room_beveragesShop_0_preparation");
  // This is a new body, so that she was talked to has to be remembered outside the old one.
  EXPECT_EQ(body("npc_dianzhang")->StartNode, "BeveragesShop_manager4");
}

TEST_F(Townsfolk, TheManagersChatNodesByRoomAndDaytime) {
  struct Case {
    // The state she was in when the chat began.
    const char* before;
    const char* room;
    double time;
    int emotion;
    // Just the start of the node's name, as some nodes end in a drawn number.
    const char* stem;
  };
  // Day runs from 21600, 06:00, and night begins at 66600, 18:30. Out in town emotion 2 gives the
  // angry nodes while 1 still gives the daily ones; in the living room the angry mood is passed
  // over. Standing in the kitchen outranks the hour.
  for (const Case& c : std::vector<Case>{
           {"pathing", "room_livingroom_1F", 30000, 0, "npc_dianzhang_living1F_daily_"},
           {"waiting", "room_livingroom_1F", 70000, 2, "npc_dianzhang_living1F_night"},
           {"flee", "room_livingroom_2F", 21600, 0, "npc_dianzhang_living2F_daily_"},
           {"pathing", "room_livingroom_2F", 66600, 0, "npc_dianzhang_living2F_night_"},
           {"pathing", "room_neighborhood", 40000, 1, "npc_dianzhang_daily_daytime_"},
           {"pathing", "room_neighborhood", 80000, 0, "npc_dianzhang_daily_night_"},
           {"waiting", "room_businessRegion", 40000, 2, "npc_dianzhang_angry_daytime"},
           {"flee", "room_businessRegion", 90000, 2, "npc_dianzhang_angry_night"},
           {"kitchen_idle", "room_livingroom_1F", 80000, 0, "npc_dianzhang_kitchen"},
           {"idle", "room_neighborhood", 40000, 0, ""},
       }) {
    const std::string node = g::managerChatNode(c.before, c.room, c.time, c.emotion);
    EXPECT_EQ(node.substr(0, std::string(c.stem).size()), c.stem) << c.before << c.room << c.time;
  }
}

// --- the day end ------------------------------------------------------------------------------

TEST_F(Townsfolk, TheManagerStartsAtHerPostOnDayOneAndAtHomeOtherwise) {
  startPlanner();
  // The day end moves on to day 1, which picks the first-day table of 24 steps. The second call
  // reaches day 2 and the usual 36.
  coreGlobal.GameDays = 0;
  g::dayEnd();
  const g::NPC* m = townGlobal.NPCMap.find("npc_dianzhang");
  ASSERT_EQ(m->behaviour.size(), 24u);
  EXPECT_EQ(m->behaviour.front()->roomName, "room_beveragesShop_0_preparation");
  g::dayEnd();
  // Looked up again because the day end rebuilds the records and the earlier pointer may no longer
  // hold.
  m = townGlobal.NPCMap.find("npc_dianzhang");
  ASSERT_EQ(m->behaviour.size(), 36u);
  EXPECT_EQ(m->behaviour.front()->roomName, "room_livingroom_2F");
}

TEST_F(Townsfolk, ADayEndWithBodiesStandingRemovesThemFirst) {
  startPlanner();
  coreGlobal.GameTime = 25200;
  goTo("room_neighborhood");
  frame();
  ASSERT_NE(body("npc_yang"), nullptr);
  // Called while yang has a body, which has to go with its entry in existNPC before the records
  // are replaced.
  g::dayEnd();
  frame();
  EXPECT_EQ(rt.count<g::obj_npc>(), 0);
  EXPECT_TRUE(townGlobal.existNPC.empty());
  EXPECT_EQ(yang().curRoom, -4);
  // The full table even after a frame, so the new day's first step has not yet come due.
  EXPECT_EQ(yang().behaviour.size(), 15u);
}

TEST_F(Townsfolk, TableSizesAndTheirOrder) {
  startPlanner();
  const std::vector<std::pair<const char*, std::size_t>> expected{
      {"npc_yang", 15},         {"npc_yang_evening", 7},      {"npc_huli", 15},
      {"npc_huli_evening", 7},  {"npc_rongyuan", 20},         {"npc_rongyuan_evening", 12},
      {"npc_shuitun", 8},       {"npc_shuitun_evening", 5},   {"npc_laoshu", 30},
      {"npc_laoshu_evening", 20}, {"npc_nangua", 34},         {"npc_nangua_evening", 18},
      {"npc_dianzhang", 36},    {"npc_dianzhang_firstDay", 24}, {"npc_dianzhang_evening", 23}};
  const auto& tables = townGlobal.NPCBehaviour.tables();
  // Stops the test on a different count, as the loop indexes both lists together.
  ASSERT_EQ(tables.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Compared by position, so moving a table fails as well as renaming one.
    EXPECT_EQ(tables[i].first, expected[i].first);
    EXPECT_EQ(tables[i].second->size(), expected[i].second) << expected[i].first;
  }
  // Only the manager's morning tables open the shop.
  for (const auto& [name, table] : tables)
    for (const g::NpcStep& s : *table) {
      // Tables may still set a global to false, as closing does; a true value is what is limited
      // to the two morning tables.
      if (s.kind == g::StepKind::change_global_variable && s.value.truthy()) {
        EXPECT_TRUE(name == "npc_dianzhang" || name == "npc_dianzhang_firstDay") << name;
      }
    }
}

TEST_F(Townsfolk, ARoomTheGameLacksPutsTheTownspersonInNoRoom) {
  fw::log::LogCapture log;
  // The lookup knows no room at all and answers -4 for each name. Building goes on, and the steps
  // carry -4 as their room.
  const g::NpcTables t = g::buildNpcTables([](std::string_view) { return -4; });
  EXPECT_TRUE(log.contains("no room room_neighborhood"));
  EXPECT_EQ(t.find("npc_yang")->front().room, -4);
}

// --- daily lines --------------------------------------------------------------------------------

TEST_F(Townsfolk, SavedDailyLinesOfTheWrongKindFallBackToTheFirstLine) {
  fw::Value saved = fw::Value::record();
  // A number where a line's name belongs. The next entry is sound and must be kept, and npc_nangua
  // has none, so the three people cover wrong, good and absent values.
  saved.rec().set("npc_yang", 5);
  saved.rec().set("npc_huli", "npc_huli_daily_2");
  // Put in the save before the planner starts, as that is when the lines are read.
  coreGlobal.Save->set("npc_dailyText", saved);
  startPlanner();
  EXPECT_EQ(yang().dailyText, "npc_yang_daily_first");
  EXPECT_EQ(townGlobal.NPCMap.find("npc_huli")->dailyText, "npc_huli_daily_2");
  EXPECT_EQ(townGlobal.NPCMap.find("npc_nangua")->textNode, "npc_nangua_daily_first");
}

TEST_F(Townsfolk, TomorrowsLineIsDrawnFromZeroToTheHighestIndex) {
  startPlanner();
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    // The last argument is the highest index, not a count: 2 gives three possible lines.
    g::npc_textNode_change("npc_yang", "dailyText", 2);
    seen.insert(yang().dailyText);
    // The line is held twice, in the person's record and in the map, and a draw has to change
    // both.
    EXPECT_EQ(townGlobal.NPC_dailyText["npc_yang"], yang().dailyText);
  }
  // With 200 draws over three lines, missing one by chance is practically ruled out.
  EXPECT_EQ(seen, (std::set<std::string>{"npc_yang_daily_0", "npc_yang_daily_1", "npc_yang_daily_2"}));

  fw::log::LogCapture log;
  // A copy, so the comparison at the end can show that an unknown name adds no entry.
  const auto before = townGlobal.NPC_dailyText;
  g::npc_textNode_change("npc_nobody", "dailyText", 2);
  EXPECT_TRUE(log.contains("npc_nobody"));
  EXPECT_EQ(townGlobal.NPC_dailyText, before);
}

// --- fixed figures --------------------------------------------------------------------------------

TEST_F(Townsfolk, ShopkeepersDrawANewLineAfterEveryChat) {
  startPlanner("room_businessRegion");
  auto* tuzi = rt.create<g::obj_manager3>(10, 10);
  auto* lang = rt.create<g::obj_manager6>(20, 10);
  EXPECT_EQ(lang->direction, 180);
  std::set<std::string> seen;
  // Enough chats to see each of the three lines, the one from creation included.
  for (int i = 0; i < 100; ++i) {
    tuzi->interactive_event();
    seen.insert(opened.back());
  }
  EXPECT_EQ(seen, (std::set<std::string>{"npc_tuzi_daily_0", "npc_tuzi_daily_1", "npc_tuzi_daily_2"}));
  // Taken just before the pause, to show that a paused frame does not move the animation on.
  const double frameBefore = tuzi->image_index;
  coreGlobal.gamePause = true;
  frame();
  EXPECT_EQ(tuzi->image_index, frameBefore);
}

TEST_F(Townsfolk, ThePostClerkComesOnceQuestTenHasStarted) {
  startPlanner("room_businessRegion");
  // The answer for a quest that has not started.
  std::string node = "-1";
  // Refers to the local string, so changing it further down changes what the clerk is told.
  g::questServices().node = [&](std::string_view) { return std::optional<std::string>(node); };
  int windows = 0;
  g::services().openPostOffice = [&] { ++windows; };
  rt.create<g::obj_manager2>(10, 10);
  // Gone without a frame having run, so the clerk decides during creation. The pointer from create
  // is not kept for that reason.
  EXPECT_EQ(rt.count<g::obj_manager2>(), 0);
  node = "task_1";
  auto* clerk = rt.create<g::obj_manager2>(10, 10);
  ASSERT_EQ(rt.count<g::obj_manager2>(), 1);
  EXPECT_TRUE(clerk->HasQuest);
  clerk->interactive_event();  // "empty": the window alone
  EXPECT_EQ(windows, 1);
  EXPECT_TRUE(opened.empty());
}

TEST_F(Townsfolk, TheManagersFigureOpensLineThreeThenFourFromDayTwo) {
  coreGlobal.Save->set("GameDays", 2);
  startPlanner("room_beveragesShop_0_preparation");
  // Decides the first line: not yet talked to, she begins with line three.
  g::setGlobalFlag("guideUI_talked", false);
  auto* m = rt.create<g::obj_manager>(10, 10);
  // The first chat opens line three and moves her on, so the second opens line four.
  m->interactive_event();
  m->interactive_event();
  EXPECT_EQ(opened, (std::vector<std::string>{"BeveragesShop_manager3", "BeveragesShop_manager4"}));
  auto* again = rt.create<g::obj_manager>(10, 10);
  // A newly made figure starts at line four, so the first chat has left its mark outside the
  // figure.
  EXPECT_EQ(again->StartNode, "BeveragesShop_manager4");
}

}  // namespace

namespace {

TEST_F(Townsfolk, ADebugBodyWithoutARecordTalksAsAPlainEntity) {
  startPlanner("room_neighborhood");
  // Values given at creation, the way a room file sets them. The node has to come from here
  // because no record supplies one.
  fw::Record values;
  values.set("StartNode", "Blue1");
  auto* b = rt.create<g::obj_npc2>(10, 10, "Instances", &values);
  b->interactive_event();
  EXPECT_EQ(opened, (std::vector<std::string>{"Blue1"}));
  frame();  // no record: nothing to run or draw, no failure
}

}  // namespace
