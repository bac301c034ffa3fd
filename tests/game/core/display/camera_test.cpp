/*
 * Drives the game camera frame by frame and compares two results: view(), the rectangle that is
 * shown, and coreGlobal._cam_X/_Y/_W/_H, the rectangle published to the rest of the game. The two
 * differ while a shake runs, because its offset goes into the shown view only. At zoom 1 the view
 * is 320 by 180, so a centred target lies 160 right of and 90 below the view's corner, and a
 * larger zoom_cutscene shows more of the room. Tests hand over a target with followNow, which
 * works at the next step, or write coreGlobal._current_target alone, which takes six.
 */
#include <cmath>

#include "display_fixture.hpp"
#include "engine/core/log.hpp"
#include "game/core/globals.hpp"

using dtest::DisplayWorld;
using dtest::obj_testTarget;
using dtest::obj_testZoomAnchor;
using fw::Value;
using fw::game::coreGlobal;

namespace {
// Camera targets are Values because the same field takes an instance id, an object index or -4 for
// no target.
Value idOf(const fw::Instance* in) { return Value(in->id().real()); }
}  // namespace

// --- follow modes ---------------------------------------------------------------------------

TEST_F(DisplayWorld, SmoothModeCoversAThirdOfTheRestPerStepAtAnyFrameRate) {
  // The same three steps are expected for each frame factor, so the easing must not scale with
  // Delta_time.
  for (double delta : {1.0, 2.0, 0.5}) {
    auto* cam = settledCamera(500, 500);
    // The centred view would be at x 660, 160 away from the start, and at y 500, where it already
    // is. A third of the rest is 160 / 3 = 53.333, then 106.667 / 3 = 35.556, then 71.111 / 3 =
    // 23.704.
    auto* target = rt.create<obj_testTarget>(500 + 160 + 160, 500 + 90);
    followNow(cam, idOf(target));
    coreGlobal.Delta_time = delta;
    double last = 500;
    for (double step : {53.333, 35.556, 23.704}) {
      frame();
      EXPECT_NEAR(view().x - last, step, 1e-3) << "frame factor " << delta;
      EXPECT_DOUBLE_EQ(view().y, 500);
      last = view().x;
    }
    // Both are removed so that the next round starts with a single camera at 500, 500.
    rt.destroy(cam->id());
    rt.destroy(target->id());
  }
}

TEST_F(DisplayWorld, FollowModeCentresAtOnceAndClampsWithTheZoomedView) {
  auto* cam = settledCamera(0, 0);
  auto* target = rt.create<obj_testTarget>(700, 400);
  followNow(cam, idOf(target));
  coreGlobal._cam_mode = "FOLLOW_TARGET";
  frame();
  EXPECT_DOUBLE_EQ(view().x, 540);
  EXPECT_DOUBLE_EQ(view().y, 310);

  // The zoom widens the view to 480 by 270, so centring now subtracts 240 and 135 instead of 160
  // and 90.
  cam->zoom_cutscene = 1.5;
  frame();
  EXPECT_DOUBLE_EQ(view().x, 700 - 240);
  EXPECT_DOUBLE_EQ(view().y, 400 - 135);
  EXPECT_DOUBLE_EQ(view().w, 480);
  EXPECT_DOUBLE_EQ(view().h, 270);

  target->x = kBigW - 10;  // near the right edge: the zoomed view stops at room - 480
  // Centring would put the top at 5 - 135 = -130, which the clamp raises to 0.
  target->y = 5;
  frame();
  EXPECT_DOUBLE_EQ(view().x, kBigW - 480);
  EXPECT_DOUBLE_EQ(view().y, 0);
}

TEST_F(DisplayWorld, FollowModeTakesTheZoomOfAnAnchorThatCarriesOne) {
  auto* cam = settledCamera();
  coreGlobal._cam_mode = "FOLLOW_TARGET";
  auto* anchor = rt.create<obj_testZoomAnchor>(800, 600);
  // 320 * 0.8 gives a view 256 wide, hence the 128 subtracted below.
  anchor->zoom_cutscene = 0.8;
  followNow(cam, Value(obj_testZoomAnchor::objectIndex()));  // an object: its first instance
  frame();
  EXPECT_DOUBLE_EQ(cam->zoom_cutscene, 0.8);
  EXPECT_DOUBLE_EQ(view().x, 800 - 128);
  EXPECT_DOUBLE_EQ(view().w, 256);
  anchor->zoom_cutscene = 1.2;  // eased by a cutscene: followed every step
  frame();
  EXPECT_DOUBLE_EQ(cam->zoom_cutscene, 1.2);

  // The town anchor has no zoom of its own: the camera keeps the one it has.
  auto* plain = rt.create<fw::game::obj_cameraFollow_player>(800, 600);
  followNow(cam, idOf(plain));
  frame();
  EXPECT_DOUBLE_EQ(cam->zoom_cutscene, 1.2);
  // Smooth mode never reads a target's zoom.
  coreGlobal._cam_mode = "SMOOTH_TO_TARGET";
  followNow(cam, idOf(anchor));
  anchor->zoom_cutscene = 2;
  frame();
  EXPECT_DOUBLE_EQ(cam->zoom_cutscene, 1.2);
}

TEST_F(DisplayWorld, WithoutATargetTheViewStaysWhereItWasPutClampedToTheRoom) {
  auto* cam = settledCamera();
  // Both kinds of missing target are covered: the explicit -4 and an object index that finds no
  // instance.
  for (Value none : {Value(-4), Value(obj_testTarget::objectIndex()) /* no instance */}) {
    followNow(cam, none);
    placeView(333, 222);
    frames(3);
    EXPECT_DOUBLE_EQ(view().x, 333);
    EXPECT_DOUBLE_EQ(view().y, 222);
    // The clamp to the room still runs without a target: -50 goes up to 0 and 5000 comes down to
    // the last row that fits a view 180 high.
    placeView(-50, 5000);
    frame();
    EXPECT_DOUBLE_EQ(view().x, 0);
    EXPECT_DOUBLE_EQ(view().y, kBigH - 180);
  }
}

TEST_F(DisplayWorld, FreeRoamLeavesTheViewOutsideTheRoom) {
  auto* cam = settledCamera();
  followNow(cam, Value(-4));
  // Free roam switches the clamp off, and the published position follows the view outside the room
  // as well.
  cam->_freedom = true;
  placeView(-50, 5000);
  frame();
  EXPECT_DOUBLE_EQ(view().x, -50);
  EXPECT_DOUBLE_EQ(view().y, 5000);
  EXPECT_DOUBLE_EQ(coreGlobal._cam_X, -50);
}

TEST_F(DisplayWorld, RoomSmallerThanTheViewIsCentredInIt) {
  auto* cam = settledCamera();
  auto* target = rt.create<obj_testTarget>(150, 80);
  // The target has to survive the room changes below, or the camera would have nothing to follow
  // in the small room.
  target->persistent = true;
  followNow(cam, idOf(target));
  for (const char* mode : {"SMOOTH_TO_TARGET", "FOLLOW_TARGET"}) {
    coreGlobal._cam_mode = mode;
    rt.room_goto(rt.findRoom("room_small"));
    frames(3);
    // The room is smaller than the view, so the position is negative, with equal margins on both
    // sides. Clamping to an edge would push the room to one side.
    EXPECT_DOUBLE_EQ(coreGlobal._cam_X, (kSmallW - 320) / 2.0) << mode;
    EXPECT_DOUBLE_EQ(coreGlobal._cam_Y, (kSmallH - 180) / 2.0) << mode;
    target->x = 10;  // wherever the target goes, the small room stays centred
    frame();
    EXPECT_DOUBLE_EQ(coreGlobal._cam_X, (kSmallW - 320) / 2.0) << mode;
    // Going back to the big room makes the second mode enter the small one afresh.
    rt.room_goto(rt.findRoom("room_big"));
    frame();
  }
}

// --- published rectangle, zoom, binding ----------------------------------------------------------

TEST_F(DisplayWorld, ViewRectangleIsPublishedEachUnpausedStep) {
  // makeCamera is used here instead of settledCamera because the test needs the state before the
  // camera's first step.
  auto* cam = makeCamera();
  EXPECT_EQ(coreGlobal._cam_W, 0);  // nothing published before the first step
  EXPECT_EQ(coreGlobal._cam_H, 0);
  frame();
  EXPECT_EQ(coreGlobal._cam_W, 320);
  EXPECT_EQ(coreGlobal._cam_H, 180);
  followNow(cam, Value(-4));
  placeView(100, 60);
  cam->zoom_cutscene = 1.5;
  frame();
  EXPECT_EQ(coreGlobal._cam_X, 100);
  EXPECT_EQ(coreGlobal._cam_Y, 60);
  EXPECT_EQ(coreGlobal._cam_W, 480);
  EXPECT_EQ(coreGlobal._cam_H, 270);
}

TEST_F(DisplayWorld, ZoomNeverFoldsTheViewUp) {
  auto* cam = settledCamera();
  // Taken as it stands, this zoom would give a width of 320 * -0.5 = -160; the camera has to keep
  // the size above zero.
  cam->zoom_cutscene = -0.5;  // a developer key held long enough
  frame();
  EXPECT_GT(view().w, 0);
  EXPECT_GT(coreGlobal._cam_W, 0);
}

TEST_F(DisplayWorld, ViewZeroOfEveryRoomShowsTheCamera) {
  makeCamera();
  EXPECT_EQ(rt.view(0).camera, coreGlobal.vorn_cam);
  EXPECT_TRUE(rt.view(0).enabled);
  rt.room_goto(rt.findRoom("room_other"));
  frame();  // the runtime gives each room its own view; room start hands it back
  EXPECT_EQ(rt.view(0).camera, coreGlobal.vorn_cam);
  EXPECT_EQ(rt.view(0).portW, 1280);
  EXPECT_EQ(rt.view(0).portH, 720);

  fw::log::LogCapture log;
  rt.view(0).camera = 0;  // someone rebinds the view
  frame();
  EXPECT_EQ(rt.view(0).camera, coreGlobal.vorn_cam);
  EXPECT_TRUE(log.contains("|-| Forced 'room_other' and 'V-CAM' Connection |-|"));
  frame();
  // The message belongs to the repair, not to the step: once the view is bound again, further
  // frames log nothing.
  EXPECT_EQ(log.count("Forced"), 1);
}

// --- shake -------------------------------------------------------------------------------------

TEST_F(DisplayWorld, ShakeDecaysAsTwoSinesAndStaysOutOfThePublishedView) {
  auto* cam = settledCamera(500, 500);
  followNow(cam, Value(-4));
  // Strength falls by 0.25 a step, so 3 lasts twelve steps. The x phase advances 45 degrees a step
  // and the y phase 60: step 1 gives 2.75 * sin 45 = 1.94454 and 2.75 * sin 60 = 2.38157, and step
  // 4 gives 2 * sin 180 = 0 and 2 * sin 240 = -1.73205.
  fw::game::cream_shake(3);
  struct Expect {
    int step;
    double strength, x, y;
  } rows[] = {
      {1, 2.75, 1.94454, 2.38157}, {2, 2.5, 2.5, 2.16506},        {4, 2.0, 0, -1.73205},
      {6, 1.5, -1.5, 0},           {11, 0.25, 0.17678, -0.21651}, {12, 0, 0, 0},
  };
  int at = 0;
  for (const Expect& e : rows) {
    while (at < e.step) {
      frame();
      ++at;
      // The published position is checked on every step, not only at the rows, so code that reads
      // it never sees the shake.
      EXPECT_EQ(coreGlobal._cam_X, 500) << "step " << at;
      EXPECT_EQ(coreGlobal._cam_Y, 500) << "step " << at;
      EXPECT_EQ(cam->shakeStr > 0, at < 12) << "step " << at;
    }
    EXPECT_DOUBLE_EQ(cam->shakeStr, e.strength) << "step " << e.step;
    EXPECT_NEAR(cam->xShake, e.x, 1e-4) << "step " << e.step;
    EXPECT_NEAR(cam->yShake, e.y, 1e-4) << "step " << e.step;
    EXPECT_NEAR(view().x, 500 + e.x, 1e-4) << "step " << e.step;
  }
  // At rest the view is exactly where it was: the shake leaves no drift behind.
  frames(3);
  EXPECT_EQ(view().x, 500);
  EXPECT_EQ(view().y, 500);
  // The phase goes back to zero along with the strength, so the next shake starts from the same
  // point.
  EXPECT_EQ(cam->xShakeDir, 0);
}

TEST_F(DisplayWorld, ShakeIsNotClampedToTheRoom) {
  auto* cam = settledCamera(0, 0);
  followNow(cam, Value(-4));
  cam->cream_shake(5);
  frames(6);  // x phase 270 degrees: the view leans out past the left edge
  EXPECT_LT(view().x, 0);
  // The room clamp applies to the published position before the offset is added; clamping
  // afterwards would flatten a shake at the room's edge.
  EXPECT_EQ(coreGlobal._cam_X, 0);
}

TEST_F(DisplayWorld, PauseHoldsTheViewAndTheShake) {
  auto* cam = settledCamera(500, 500);
  auto* target = rt.create<obj_testTarget>(900, 700);
  followNow(cam, idOf(target));
  // A far target and a running shake together give the pause two movements to hold, and both must
  // carry on from the same values afterwards.
  cam->cream_shake(4);
  frame();
  const double x = view().x, y = view().y, cx = coreGlobal._cam_X, strength = cam->shakeStr;
  coreGlobal.gamePause = true;
  frames(10);
  EXPECT_EQ(view().x, x);
  EXPECT_EQ(view().y, y);
  EXPECT_EQ(coreGlobal._cam_X, cx);
  EXPECT_EQ(cam->shakeStr, strength);
  coreGlobal.gamePause = false;
  frame();
  EXPECT_LT(cam->shakeStr, strength);
  EXPECT_GT(coreGlobal._cam_X, cx);
}

// --- target hand-over and room start -------------------------------------------------------------

TEST_F(DisplayWorld, TargetWrittenAloneIsTakenOverAtTheApplySixStepsLater) {
  auto* cam = settledCamera();
  coreGlobal._cam_mode = "FOLLOW_TARGET";
  auto* a = rt.create<obj_testTarget>(400, 300);
  auto* b = rt.create<obj_testTarget>(1200, 800);
  followNow(cam, idOf(a));
  frame();
  // Only the global is written here, so the camera keeps following a for five steps and copies the
  // new target into _target on the sixth.
  coreGlobal._current_target = idOf(b);
  for (int i = 1; i <= 5; ++i) {
    frame();
    EXPECT_DOUBLE_EQ(view().x, 400 - 160) << "step " << i;
  }
  frame();
  EXPECT_DOUBLE_EQ(view().x, 1200 - 160);
  EXPECT_EQ(cam->_target, idOf(b));

  // Written with _target as well: the very next step.
  followNow(cam, idOf(a));
  frame();
  EXPECT_DOUBLE_EQ(view().x, 400 - 160);
}

TEST_F(DisplayWorld, ChangesUndoneWithinTheSettleDelayAreNeverApplied) {
  auto* cam = settledCamera();
  auto* b = rt.create<obj_testTarget>(1200, 800);
  fw::log::LogCapture log;
  const Value before = cam->_target;
  coreGlobal._current_target = idOf(b);
  coreGlobal._fullscreen = false;
  // Four steps stay inside the six-step delay. The target and the fullscreen flag are both put
  // back before it runs out, so neither may be applied.
  frames(4);
  coreGlobal._current_target = before;
  coreGlobal._fullscreen = true;
  // Twenty more steps run well past the delay, so an apply that was merely late would show up too.
  frames(20);
  EXPECT_EQ(log.count("UPTADED"), 0);
  EXPECT_EQ(cam->_target, before);
  EXPECT_TRUE(display.fullscreen());
}

TEST_F(DisplayWorld, RoomStartCentresOnTheTargetWithoutEasing) {
  auto* cam = settledCamera();
  auto* target = rt.create<obj_testTarget>(1000, 600);
  target->persistent = true;
  followNow(cam, idOf(target));
  frames(2);
  target->x = 1500;  // the smooth mode would take many steps to get there
  target->y = 900;
  rt.room_goto(rt.findRoom("room_other"));
  frame();
  // The view is already centred on the target's new place after this one frame, where easing would
  // have covered only part of the way.
  EXPECT_DOUBLE_EQ(view().x, 1500 - 160);
  EXPECT_DOUBLE_EQ(view().y, 900 - 90);
}

TEST_F(DisplayWorld, TownPlayerPlacesItsAnchorAndTheViewOnRoomStart) {
  settledCamera();  // following obj_cameraFollow_player, as the camera starts
  auto* player = rt.create<fw::game::obj_player>(600, 400);
  rt.room_goto(rt.findRoom("room_other"));
  frame();
  auto* anchor = rt.get<fw::game::obj_cameraFollow_player>(coreGlobal.cameraFollow);
  ASSERT_NE(anchor, nullptr);
  // The anchor follows the player by object index, not by the id of one instance.
  EXPECT_EQ(anchor->target, Value(fw::game::obj_player::objectIndex()));
  EXPECT_DOUBLE_EQ(anchor->x, 600);
  // The anchor sits 8 above the player: 400 - 8 = 392.
  EXPECT_DOUBLE_EQ(anchor->y, 392);
  EXPECT_DOUBLE_EQ(view().x, 600 - 160);
  EXPECT_DOUBLE_EQ(view().y, 392 - 90);

  // The anchor keeps its place above the player, and the camera eases after it.
  player->x = 900;
  player->y = 700;
  frame();
  EXPECT_DOUBLE_EQ(anchor->x, 900);
  EXPECT_DOUBLE_EQ(anchor->y, 692);
  // The anchor jumps with the player at once, but the view has 300 to cover in x. With a third of
  // the rest gone each step, 40 steps leave far less than the 0.01 allowed.
  frames(40);
  EXPECT_NEAR(coreGlobal._cam_X, 900 - 160, 0.01);
  EXPECT_NEAR(coreGlobal._cam_Y, 692 - 90, 0.01);

  // The anchor belongs to its room: the next room gets a new one, still one only.
  const fw::InstanceId first = coreGlobal.cameraFollow;
  rt.room_goto(rt.findRoom("room_big"));
  frame();
  // The global must name the new room's anchor, since an id kept from the old room would no longer
  // find an instance.
  EXPECT_FALSE(coreGlobal.cameraFollow == first);
  EXPECT_EQ(rt.count<fw::game::obj_cameraFollow_player>(), 1);
}
