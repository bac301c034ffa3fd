// The runner: one action call per step, the wait, the hold-to-skip and its conditions, the
// camera moves' durations, the signal wait, room end, and what bad arguments do.
#include "game/core/events/trigger_events.hpp"
#include "game/core/globals.hpp"
#include "game/story/cutscene/cutscene_screens.hpp"
#include "game/story/cutscene/obj_cutscene_npc.hpp"
#include "tests/game/story/cutscene/cutscene_world.hpp"

using namespace fw::game;
using ctest::countingAction;

namespace {

class RunnerTest : public ctest::CutsceneWorld {
 protected:
  void SetUp() override {
    CutsceneWorld::SetUp();
    addRooms({"room_a", "room_b"});
    ASSERT_TRUE(rt.start(room("room_a")));
    storyGlobal.cutScenrs_current_key = fw::Value("opening");
  }
};

TEST_F(RunnerTest, ActionsThatCompleteAtOnceTakeOneStepEachAndTheRunnerEndsAfterTheLast) {
  for (int n : {1, 2, 5}) {
    SCOPED_TRACE(n);
    std::vector<int> calls(static_cast<std::size_t>(n), 0);
    CutsceneList list;
    for (int i = 0; i < n; ++i) list.push_back(countingAction(&calls[static_cast<std::size_t>(i)]));
    obj_cutscene* c = cutscene_creat(list);
    ASSERT_NE(c, nullptr);
    const fw::InstanceId id = c->id();
    for (int step = 1; step <= n; ++step) {
      frame();
      // Exactly the first `step` actions have run, each once.
      for (int i = 0; i < n; ++i) EXPECT_EQ(calls[static_cast<std::size_t>(i)], i < step ? 1 : 0);
    }
    EXPECT_FALSE(rt.exists(id));
  }
}

TEST_F(RunnerTest, AnActionIsCalledAgainEachStepUntilItCompletes) {
  int calls = 0, after = 0;
  obj_cutscene* c = cutscene_creat({countingAction(&calls, 4), countingAction(&after)});
  frames(3);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(c->scene, 0);
  frame();
  EXPECT_EQ(c->scene, 1);
  EXPECT_EQ(after, 0);  // the next action starts on the next step
  frame();
  EXPECT_EQ(after, 1);
}

TEST_F(RunnerTest, AWaitEndsOnTheStepTheSummedFrameFactorReachesItsLength) {
  struct Case {
    double seconds, delta;
    int steps;
  };
  // 0.125 s is 7.5 frame units: the 8th step at 60 per second, the 4th at 30 per second.
  for (const Case& k : {Case{0.125, 1, 8}, Case{0.125, 2, 4}, Case{1, 1, 60}, Case{0, 1, 1}}) {
    SCOPED_TRACE(k.seconds);
    coreGlobal.Delta_time = k.delta;
    int after = 0;
    obj_cutscene* c = cutscene_creat({cutscene_wait(k.seconds), countingAction(&after)});
    frames(k.steps - 1);
    EXPECT_EQ(c->scene, 0);
    frame();
    EXPECT_EQ(c->scene, 1);
    EXPECT_DOUBLE_EQ(c->timer, 0);
    frame();
  }
  coreGlobal.Delta_time = 1;
}

// --- the hold-to-skip -------------------------------------------------------------------------

class SkipTest : public RunnerTest {
 protected:
  // A long list whose last action counts its calls.
  obj_cutscene* longList() {
    return cutscene_creat({cutscene_wait(100), cutscene_wait(100), countingAction(&lastCalls, 1000)});
  }
  int lastCalls = 0;
};

TEST_F(SkipTest, ReleasingBefore180StartsTheCountAgain) {
  obj_cutscene* c = longList();
  frames(179, true);
  EXPECT_DOUBLE_EQ(c->skipTimer, 179);
  EXPECT_FALSE(c->skip);
  frame(false);
  EXPECT_DOUBLE_EQ(c->skipTimer, 0);
  frames(179, true);
  EXPECT_FALSE(c->skip);
  EXPECT_EQ(lastCalls, 0);
}

TEST_F(SkipTest, HoldingFor180StopsTheSoundEffectsNotTheMusicAndPlaysTheLastActionEveryStep) {
  obj_cutscene* c = longList();
  mix.play(sfx, {.loop = true});
  mix.play(music, {.loop = true});
  frames(180, true);
  EXPECT_TRUE(c->skip);
  EXPECT_FALSE(mix.isPlaying(sfx));
  EXPECT_TRUE(mix.isPlaying(music));
  const int scene = c->scene;
  frames(3, false);  // letting go changes nothing once skipped
  EXPECT_TRUE(c->skip);
  EXPECT_EQ(lastCalls, 3);
  EXPECT_EQ(c->scene, scene);  // the index waits for the last action's completion
}

TEST_F(SkipTest, NoSkipForTheFreeDrinkTutorialsOrWhileTheTriggerIsCleared) {
  storyGlobal.cutScenrs_current_key = fw::Value("bartending_free");
  obj_cutscene* c = longList();
  frames(200, true);
  EXPECT_FALSE(c->skip);
  EXPECT_DOUBLE_EQ(c->skipTimer, 0);
  EXPECT_FALSE(c->skipOffered());

  storyGlobal.cutScenrs_current_key = fw::Value("opening");
  frames(100, true);
  EXPECT_DOUBLE_EQ(c->skipTimer, 100);
  c->trigger = false;  // waiting for a signal: the count neither grows nor resets
  frames(100, true);
  frame(false);
  EXPECT_DOUBLE_EQ(c->skipTimer, 100);
  EXPECT_FALSE(c->skipOffered());
  c->trigger = true;
  frames(80, true);
  EXPECT_TRUE(c->skip);
}

// --- the camera -------------------------------------------------------------------------------

TEST_F(RunnerTest, CameraMovesLastTheLongerOfTheirTimesWhenTheZoomChangesElseTheMoveTime) {
  struct Case {
    const char* what;
    double moveTime, zoom, zoomTime;
    int steps;
  };
  // Each from zoom 1 at the start of the list; the second of each pair runs from where the
  // first left the anchor and the zoom.
  for (const Case& k : {Case{"pan and zoom 3 s", 3, 0.6, 3, 180}, Case{"pan 1 s, zoom 3 s", 1, 0.6, 3, 180},
                        Case{"unchanged zoom", 2, 1, 5, 120}}) {
    SCOPED_TRACE(k.what);
    obj_cutscene* c = cutscene_creat({cutscene_camera_movement(100, 50, k.moveTime, k.zoom, k.zoomTime),
                                      cutscene_wait(100)});
    frames(k.steps - 1);
    EXPECT_EQ(c->scene, 0);
    frame();
    EXPECT_EQ(c->scene, 1);
    auto* anchor = rt.get<obj_cameraFollow_cutscene>(c->camera_follow);
    ASSERT_NE(anchor, nullptr);
    EXPECT_NEAR(anchor->x, 100, 1e-9);
    EXPECT_NEAR(anchor->y, 50, 1e-9);
    EXPECT_NEAR(anchor->zoom_cutscene, k.zoom, 1e-9);
    EXPECT_EQ(coreGlobal._cam_mode, "FOLLOW_TARGET");
    EXPECT_EQ(coreGlobal._current_target.real(), anchor->id().real());
    // The stored values are back at rest for the next move.
    EXPECT_EQ(c->destX, -1);
    EXPECT_EQ(c->startZoom, -1);
    EXPECT_EQ(c->ratePos, 0);
    rt.destroy(c->id());
    anchor->instance_destroy();
  }
}

TEST_F(RunnerTest, WithAShortPanTheAnchorWaitsAtTheDestinationWhileTheZoomFinishes) {
  obj_cutscene* c = cutscene_creat({cutscene_camera_position(0, 0), cutscene_camera_movement(60, 0, 1, 0.5, 3)});
  const fw::InstanceId runner = c->id();  // the runner ends itself: read it by id from here on
  frame();  // the anchor placed at (0, 0)
  frames(60);
  auto* anchor = rt.get<obj_cameraFollow_cutscene>(c->camera_follow);
  ASSERT_NE(anchor, nullptr);
  EXPECT_NEAR(anchor->x, 60, 1e-9);
  EXPECT_NEAR(anchor->zoom_cutscene, 1 - 0.5 / 3, 1e-9);
  frames(119);
  EXPECT_NEAR(anchor->x, 60, 1e-9);
  EXPECT_TRUE(rt.exists(runner));
  frame();
  EXPECT_FALSE(rt.exists(runner));
  EXPECT_NEAR(anchor->zoom_cutscene, 0.5, 1e-9);
}

TEST_F(RunnerTest, AMoveAtTheZoomTheLastOneLeftCompletesOnItsMoveTime) {
  obj_cutscene* c =
      cutscene_creat({cutscene_camera_movement(100, 50, 3, 0.6, 3), cutscene_camera_movement(20, 20, 2, 0.6, 6),
                      cutscene_wait(100)});
  // The anchor's zoom is what the camera takes; here the camera object is absent, so the
  // second move's start zoom is the camera's resting 1 and the zoom changes: it ends at 6 s.
  // With the camera present and following, its zoom is the anchor's.
  frames(180);
  ASSERT_EQ(c->scene, 1);
  frames(359);
  EXPECT_EQ(c->scene, 1);
  frame();
  EXPECT_EQ(c->scene, 2);
}

// --- the signal wait and room end ------------------------------------------------------------

TEST_F(RunnerTest, TheTriggerWaitPostsTheEventOnItsFirstStepWithTheTriggerSet) {
  clearPostedTriggerEvents();
  int after = 0;
  obj_cutscene* c = cutscene_creat({cutscene_trigger_set(), cutscene_trigger_wait(), countingAction(&after)});
  frames(10);
  EXPECT_FALSE(c->trigger);
  EXPECT_EQ(c->scene, 1);
  c->trigger = true;  // as the trigger area does in its own step
  frame();
  EXPECT_EQ(c->scene, 2);
  const auto posted = postedTriggerEvents();
  EXPECT_EQ(std::count(posted.begin(), posted.end(), "cutscene_trigger"), 1);
}

TEST_F(RunnerTest, AtRoomEndARunnerWaitingForItsSignalGoesAndAnyOtherCrossesTheChange) {
  obj_cutscene* waiting = cutscene_creat({cutscene_trigger_set(), cutscene_trigger_wait()});
  obj_cutscene* going = cutscene_creat({cutscene_room_change("room_b", 10, 20, 90), cutscene_wait(10)});
  const fw::InstanceId w = waiting->id(), g = going->id();
  frames(2);
  EXPECT_EQ(going->target_room, room("room_b"));
  EXPECT_TRUE(rt.exists<obj_transition_cutscene>());
  frames(100);
  EXPECT_EQ(rt.roomName(), "room_b");
  EXPECT_FALSE(rt.exists(w));
  EXPECT_TRUE(rt.exists(g));
  EXPECT_DOUBLE_EQ(coreGlobal.target_x, 10);
  EXPECT_DOUBLE_EQ(coreGlobal.target_direction, 90);
}

TEST_F(RunnerTest, TheCutsceneWipeCoversInTwiceItsFramesChangesRoomAndIsGoneAsManyStepsLater) {
  clearPostedTriggerEvents();
  const fw::InstanceId runner = cutscene_creat({cutscene_room_change("room_b", 0, 0, 0)})->id();
  frame();  // the wipe is made in this step
  auto* wipe = rt.first<obj_transition_cutscene>();
  ASSERT_NE(wipe, nullptr);
  const int n = wipe->frameCount();
  frames(2 * n - 1);
  EXPECT_EQ(rt.roomName(), "room_a");
  frame();
  EXPECT_EQ(rt.roomName(), "room_b");
  frames(2 * n - 1);
  EXPECT_FALSE(rt.exists(runner));  // its room change completed in the new room
  EXPECT_TRUE(rt.exists<obj_transition_cutscene>());
  frame();
  EXPECT_FALSE(rt.exists<obj_transition_cutscene>());
  const auto posted = postedTriggerEvents();
  EXPECT_EQ(std::count(posted.begin(), posted.end(), "transition_start"), 1);
  EXPECT_EQ(std::count(posted.begin(), posted.end(), "transition_end"), 1);
}

TEST_F(RunnerTest, TheCoveringWipeCompletesAtFullCoverAndOpensByItself) {
  int after = 0;
  cutscene_creat({cutscene_transition_effect(), countingAction(&after, 1000)});
  frame();
  auto* w = rt.first<obj_transition_cutscene_effect>();
  ASSERT_NE(w, nullptr);
  const int n = w->frameCount();
  frames(2 * n - 1);
  EXPECT_EQ(after, 0);
  // Full cover on the wipe's 2n-th step; the runner, stepping before it, sees it on the next
  // and the following action runs on the step after that.
  frames(3);
  EXPECT_EQ(after, 1);
  frames(2 * n);
  EXPECT_FALSE(rt.exists<obj_transition_cutscene_effect>());
}

// --- bad arguments --------------------------------------------------------------------------

TEST_F(RunnerTest, AMissingKeyAnUnknownNameOrATooHighInstanceNumberCompletesAtOnce) {
  const CutsceneList bad = {
      cutscene_character_destroy("nobody"),
      cutscene_direction_change("nobody", 90),
      cutscene_character_pathStart("nobody", 1, 0.5),
      cutscene_character_pathing("nobody"),
      cutscene_character_stop("nobody"),
      cutscene_instance_pathStart("nothing", 1, 1),
      cutscene_instance_pathing("nothing"),
      cutscene_instance_pathing_changeSpd("nothing", 2),
      cutscene_instance_destroy("nothing"),
      cutscene_instance_creat(0, 0, 0, "thing", "obj_no_such_object"),
      cutscene_change_variable("obj_cutscene_npc", 0, "select", fw::Value(true)),
      cutscene_change_global_variable("no_such_global", fw::Value(1)),
      cutscene_change_state("obj_no_such_object", "idle"),
      cutscene_draw_recipe("nobody", "obj_cutscene_draw_recipe", "spr_none"),
      cutscene_room_change("room_no_such_room", 0, 0, 0),
  };
  obj_cutscene* c = cutscene_creat(bad);
  const fw::InstanceId id = c->id();
  frames(static_cast<int>(bad.size()) - 1);
  ASSERT_TRUE(rt.exists(id));
  EXPECT_EQ(c->scene, static_cast<int>(bad.size()) - 1);
  frame();
  EXPECT_FALSE(rt.exists(id));

  // An instance number beyond the instances, and an actor made twice: the first stays.
  obj_cutscene* d = cutscene_creat({cutscene_character_creat(10, 10, 0, "player"),
                                    cutscene_character_creat(50, 50, 0, "player"),
                                    cutscene_change_variable("obj_cutscene_npc", 3, "select", fw::Value(true)),
                                    cutscene_wait(10)});
  frames(3);
  EXPECT_EQ(d->scene, 3);
  EXPECT_EQ(rt.count<obj_cutscene_npc>(), 1);
  EXPECT_DOUBLE_EQ(rt.first<obj_cutscene_npc>()->x, 10);
  EXPECT_FALSE(rt.first<obj_cutscene_npc>()->select);
}

TEST_F(RunnerTest, TheClockActionSetsHoursAsGameSeconds) {
  cutscene_creat({cutscene_change_gameTime(18.5)});
  frame();
  EXPECT_DOUBLE_EQ(coreGlobal.GameTime, 66600);
}

}  // namespace
