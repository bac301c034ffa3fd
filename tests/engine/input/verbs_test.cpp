// The verb layer under injected events: edges, holds, long and double presses, sticks,
// directions, touch controls and the cursor.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/log.hpp"
#include "engine/input/keycodes.hpp"
#include "engine/input/verbs.hpp"

using namespace fw::input;

namespace {

VerbTable smallTable() {
  VerbTable t;
  t.verbs = {
      {"Jump", {Binding::key(vk::Space), Binding::key(vk::letter('J'))}, {Binding::padButton(pad::South)}},
      {"Fire", {Binding::mouseButton(mouse::Left)}, {Binding::padAxis(pad::TriggerRight, +1)}},
      {"Left", {Binding::key(vk::Left)}, {Binding::padAxis(pad::LeftX, -1)}},
      {"Right", {Binding::key(vk::Right)}, {Binding::padAxis(pad::LeftX, +1)}},
      {"Up", {Binding::key(vk::Up)}, {Binding::padAxis(pad::LeftY, -1)}},
      {"Down", {Binding::key(vk::Down)}, {Binding::padAxis(pad::LeftY, +1)}},
  };
  t.longFrames = 5;
  t.doubleFrames = 4;
  return t;
}

class VerbsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    verbs.setTable(smallTable());
    devices.padConnect(0, "xbox one");
  }
  // One frame: new edges, the events, then the layer reads them.
  void frame(const std::function<void()>& events = {}) {
    devices.beginFrame();
    if (events) events();
    verbs.update();
  }
  Devices devices;
  Verbs verbs{devices};
};

}  // namespace

TEST_F(VerbsTest, PressHoldRelease) {
  frame([&] { devices.keyDown(vk::Space); });
  EXPECT_TRUE(verbs.pressed("Jump"));
  EXPECT_TRUE(verbs.held("Jump"));
  EXPECT_FALSE(verbs.released("Jump"));
  frame();
  EXPECT_FALSE(verbs.pressed("Jump"));
  EXPECT_TRUE(verbs.held("Jump"));
  EXPECT_EQ(verbs.heldFrames("Jump"), 2);
  frame([&] { devices.keyUp(vk::Space); });
  EXPECT_TRUE(verbs.released("Jump"));
  EXPECT_FALSE(verbs.held("Jump"));
  frame();
  EXPECT_FALSE(verbs.released("Jump"));
}

TEST_F(VerbsTest, ATapWithinOneFrameIsPressedThenReleasedNextFrame) {
  frame([&] {
    devices.keyDown(vk::Space);
    devices.keyUp(vk::Space);
  });
  EXPECT_TRUE(verbs.pressed("Jump"));
  EXPECT_TRUE(verbs.held("Jump"));
  frame();
  EXPECT_TRUE(verbs.released("Jump"));
  EXPECT_FALSE(verbs.held("Jump"));
}

TEST_F(VerbsTest, AnyBindingDrivesTheVerbAndItStaysHeldWhileOneIs) {
  frame([&] { devices.keyDown(vk::Space); });
  frame([&] { devices.padButton(0, pad::South, true); });  // a second binding joins
  EXPECT_FALSE(verbs.pressed("Jump"));
  frame([&] { devices.keyUp(vk::Space); });
  EXPECT_TRUE(verbs.held("Jump"));
  EXPECT_FALSE(verbs.released("Jump"));
  frame([&] { devices.padButton(0, pad::South, false); });
  EXPECT_TRUE(verbs.released("Jump"));
}

TEST_F(VerbsTest, LongPressIsHeldForLongFrames) {
  frame([&] { devices.keyDown(vk::letter('J')); });
  for (int f = 2; f <= 4; ++f) frame();
  EXPECT_FALSE(verbs.longHeld("Jump"));
  frame();  // the fifth frame held
  EXPECT_TRUE(verbs.longPressed("Jump"));
  EXPECT_TRUE(verbs.longHeld("Jump"));
  frame();
  EXPECT_FALSE(verbs.longPressed("Jump"));  // the edge is one frame
  EXPECT_TRUE(verbs.longHeld("Jump"));
  frame([&] { devices.keyUp(vk::letter('J')); });
  EXPECT_FALSE(verbs.longHeld("Jump"));
  // Releasing early starts the count again.
  frame([&] { devices.keyDown(vk::letter('J')); });
  EXPECT_EQ(verbs.heldFrames("Jump"), 1);
}

TEST_F(VerbsTest, DoublePressNeedsTheSecondPressWithinDoubleFrames) {
  auto tap = [&] {
    frame([&] { devices.keyDown(vk::Space); });
    bool d = verbs.doublePressed("Jump");
    frame([&] { devices.keyUp(vk::Space); });
    return d;
  };
  EXPECT_FALSE(tap());  // frames 1-2
  frame();              // frame 3
  EXPECT_TRUE(tap());   // pressed on frame 4: 3 frames after the first press
  EXPECT_FALSE(tap());  // a third quick press starts a new pair
  EXPECT_TRUE(tap());
  // Too slow: 5 frames between the presses.
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_FALSE(tap());
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_FALSE(tap());
}

TEST_F(VerbsTest, SticksHoldTheirVerbsPastTheThreshold) {
  // Dead zone 0.25, then rescaled; the threshold 0.5 falls at a raw push of 0.625.
  frame([&] { devices.padAxis(0, pad::LeftX, 0.6); });
  EXPECT_FALSE(verbs.held("Right"));
  EXPECT_GT(verbs.value("Right"), 0);
  frame([&] { devices.padAxis(0, pad::LeftX, 0.7); });
  EXPECT_TRUE(verbs.pressed("Right"));
  EXPECT_FALSE(verbs.held("Left"));
  frame([&] { devices.padAxis(0, pad::LeftX, -1); });
  EXPECT_TRUE(verbs.released("Right"));
  EXPECT_TRUE(verbs.pressed("Left"));
  EXPECT_DOUBLE_EQ(verbs.value("Left"), 1);
  frame([&] { devices.padAxis(0, pad::TriggerRight, 0.9); });
  EXPECT_TRUE(verbs.pressed("Fire"));
}

TEST_F(VerbsTest, AStickHeldFromAnUnpluggedPadLetsGo) {
  frame([&] { devices.padAxis(0, pad::LeftY, 1); });
  EXPECT_TRUE(verbs.held("Down"));
  frame([&] { devices.padDisconnect(0); });
  EXPECT_TRUE(verbs.released("Down"));
}

struct DirCase {
  int left, right, up, down;  // keys held
  double want;                // degrees, -1 for none
};

class VerbDirection : public VerbsTest, public ::testing::WithParamInterface<DirCase> {};

TEST_P(VerbDirection, FromFourVerbs) {
  const DirCase& c = GetParam();
  frame([&] {
    if (c.left) devices.keyDown(vk::Left);
    if (c.right) devices.keyDown(vk::Right);
    if (c.up) devices.keyDown(vk::Up);
    if (c.down) devices.keyDown(vk::Down);
  });
  auto dir = verbs.direction("Left", "Right", "Up", "Down");
  if (c.want < 0) {
    EXPECT_FALSE(dir.has_value());
  } else {
    ASSERT_TRUE(dir.has_value());
    EXPECT_NEAR(*dir, c.want, 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, VerbDirection,
                         ::testing::Values(DirCase{0, 1, 0, 0, 0}, DirCase{0, 0, 1, 0, 90}, DirCase{1, 0, 0, 0, 180},
                                           DirCase{0, 0, 0, 1, 270}, DirCase{0, 1, 1, 0, 45},
                                           DirCase{0, 1, 0, 1, 315}, DirCase{1, 0, 0, 1, 225},
                                           DirCase{0, 0, 0, 0, -1},   // nothing held
                                           DirCase{1, 1, 0, 0, -1},   // opposite keys cancel
                                           DirCase{1, 1, 1, 0, 90}));  // the rest still counts

TEST_F(VerbsTest, DirectionFollowsAStickSmoothly) {
  frame([&] {
    devices.padAxis(0, pad::LeftX, 0.5);
    devices.padAxis(0, pad::LeftY, -0.5 * std::sqrt(3.0));  // 60 degrees above the right
  });
  auto dir = verbs.direction("Left", "Right", "Up", "Down");
  ASSERT_TRUE(dir.has_value());
  EXPECT_NEAR(*dir, 60, 1e-6);
}

TEST_F(VerbsTest, UnknownVerbsAnswerFalseWithOneDebugLine) {
  fw::log::LogCapture cap;
  frame();
  EXPECT_FALSE(verbs.held("jump"));  // names are case-sensitive
  EXPECT_FALSE(verbs.pressed("jump"));
  EXPECT_EQ(cap.count("unknown verb \"jump\""), 1);
}

TEST_F(VerbsTest, TouchButtonsDriveTheirVerbWhileTouchedIncludingTheRim) {
  int id = verbs.touchControls().addButton(1060, 640, 58, "Jump");
  frame([&] { devices.touch(0, 0, 1060 + 58, 640); });  // on the rim
  EXPECT_TRUE(verbs.pressed("Jump"));
  EXPECT_EQ(devices.currentSource(), Source::Touch);
  frame([&] { devices.touch(0, 1, 1060 + 59, 640); });  // slides off
  EXPECT_TRUE(verbs.released("Jump"));
  frame([&] { devices.touch(0, 1, 1060, 640); });  // slides back on
  EXPECT_TRUE(verbs.pressed("Jump"));
  frame([&] { devices.touch(0, 2, 0, 0); });
  EXPECT_TRUE(verbs.released("Jump"));
  // A tap shorter than a frame still presses.
  frame([&] {
    devices.touch(1, 0, 1060, 640);
    devices.touch(1, 2, 1060, 640);
  });
  EXPECT_TRUE(verbs.pressed("Jump"));
  EXPECT_TRUE(verbs.touchControls().remove(id));
  frame([&] { devices.touch(2, 0, 1060, 640); });
  EXPECT_FALSE(verbs.held("Jump"));
}

TEST_F(VerbsTest, ATouchStickFollowsItsFingerToTheRimAndBeyond) {
  int stick = verbs.touchControls().addStick(200, 500, 130, "Left", "Right", "Up", "Down");
  verbs.touchControls().addButton(400, 500, 58, "Jump");
  frame([&] { devices.touch(0, 0, 200 + 65, 500); });  // half way right
  const TouchControl* c = verbs.touchControls().find(stick);
  ASSERT_NE(c, nullptr);
  EXPECT_DOUBLE_EQ(c->stickX, 0.5);
  EXPECT_FALSE(verbs.held("Right"));  // 0.5 past a 0.2 dead zone is under the threshold
  // Dragged far beyond the rim and over the button: the knob stops at the rim, the stick
  // keeps the finger and the button is not pressed.
  frame([&] { devices.touch(0, 1, 400, 500); });
  EXPECT_DOUBLE_EQ(c->stickX, 1);
  EXPECT_TRUE(verbs.held("Right"));
  EXPECT_FALSE(verbs.held("Jump"));
  frame([&] { devices.touch(0, 1, 200, 500 - 130); });
  EXPECT_TRUE(verbs.held("Up"));
  EXPECT_TRUE(verbs.released("Right"));
  frame([&] { devices.touch(0, 2, 0, 0); });
  EXPECT_DOUBLE_EQ(c->stickX, 0);
  EXPECT_DOUBLE_EQ(c->stickY, 0);
  EXPECT_FALSE(verbs.held("Up"));
  // A finger that lands outside and slides in does not take the stick.
  frame([&] { devices.touch(1, 0, 600, 100); });
  frame([&] { devices.touch(1, 1, 200, 400); });
  EXPECT_LT(c->finger, 0);
}

TEST_F(VerbsTest, TheCursorFollowsTheMouseOnlyWhileTheMouseDrivesIt) {
  devices.setView(16, 32, 320, 180);
  frame([&] { devices.mouseMove(400, 200); });
  EXPECT_DOUBLE_EQ(verbs.cursorX(), 400);
  EXPECT_DOUBLE_EQ(verbs.cursorY(), 200);
  EXPECT_DOUBLE_EQ(verbs.cursorRoomX(), 16 + 100);
  EXPECT_DOUBLE_EQ(verbs.cursorRoomY(), 32 + 50);
  verbs.setMouseDrivesCursor(false);
  verbs.setCursor(-1, -1);
  frame([&] { devices.mouseMove(10, 10); });
  EXPECT_DOUBLE_EQ(verbs.cursorX(), -1);
  verbs.setMouseDrivesCursor(true);  // takes the mouse's place at once
  EXPECT_DOUBLE_EQ(verbs.cursorX(), 10);
}

TEST(VerbTable, ANameListedTwiceMergesItsBindings) {
  Devices d;
  Verbs v(d);
  VerbTable t;
  t.verbs = {{"Go", {Binding::key(vk::letter('G'))}, {}}, {"Go", {Binding::key(vk::Enter)}, {}}};
  fw::log::LogCapture cap;
  v.setTable(t);
  EXPECT_TRUE(cap.contains("listed twice"));
  ASSERT_EQ(v.table().verbs.size(), 1u);
  d.beginFrame();
  d.keyDown(vk::Enter);
  v.update();
  EXPECT_TRUE(v.pressed("Go"));
}
