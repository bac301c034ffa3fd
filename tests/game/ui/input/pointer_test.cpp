// obj_cursor, the interface pointer: follows the mouse, is steered by the cursor verbs on
// a pad, stays put for touch, and never leaves the interface.
#include <cmath>
#include <functional>
#include <string_view>

#include "engine/input/keycodes.hpp"
#include "game/ui/input/obj_cursor.hpp"
#include "game/ui/input/obj_input_controller.hpp"
#include "input_fixture.hpp"

using fw::game::obj_cursor;
namespace pad = fw::input::pad;

// Exercises the on-screen pointer through whole frames: device events go in, the input controller
// settles the source, and the pointer moves by the rule for that source. The fixture creates the
// controller and one pointer and connects a pad. Tests then set the pointer's position directly
// and measure the next frames from there. The last test calls the step function alone, with its
// own devices and verbs and no runtime.
class PointerTest : public InputWorld {
 protected:
  void SetUp() override {
    InputWorld::SetUp();
    rt.create<fw::game::obj_input_controller>(0, 0);
    cursor = rt.create<obj_cursor>(0, 0);
    devices.padConnect(0, "xbox one");
  }
  void placeAt(double x, double y) {
    cursor->x = x;
    cursor->y = y;
  }
  // Owned by the runtime; it must not be used after instance_destroy().
  obj_cursor* cursor = nullptr;
};

TEST_F(PointerTest, HidesTheSystemPointerWhileItExists) {
  EXPECT_EQ(devices.os().systemCursor(), fw::input::SystemCursor::Hidden);
  EXPECT_EQ(cursor->depth, -120000);
  cursor->instance_destroy();
  EXPECT_EQ(devices.os().systemCursor(), fw::input::SystemCursor::Default);
}

// However the pointer goes, the system pointer comes back: its clean-up runs on each way out.
TEST_F(PointerTest, TheSystemPointerIsShownAgainHoweverThePointerGoes) {
  struct Case {
    const char* name;
    std::function<void(fw::Runtime&)> end;
  };
  const Case cases[] = {
      {"destroyed", [](fw::Runtime&) {}},
      {"a room change", [](fw::Runtime& r) { r.room_goto(0); }},
      {"a restart", [](fw::Runtime& r) { r.game_restart(); }},
      {"the game's end", [](fw::Runtime& r) { r.game_end(); }},
  };
  // The fixture's own pointer goes first, so that each round has just the one it makes.
  cursor->instance_destroy();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* made = rt.create<obj_cursor>(0, 0);
    ASSERT_EQ(devices.os().systemCursor(), fw::input::SystemCursor::Hidden);
    if (std::string_view(c.name) == "destroyed") made->instance_destroy();
    c.end(rt);
    // The frame lets a way out that takes effect only while a frame runs finish before the check.
    frame();
    EXPECT_EQ(devices.os().systemCursor(), fw::input::SystemCursor::Default);
  }
}

TEST_F(PointerTest, FollowsTheMouseWithTheKeyboardSource) {
  frame([&] {
    devices.mouseMove(321, 123);
    devices.keyDown(fw::input::vk::letter('W'));
  });
  EXPECT_DOUBLE_EQ(cursor->x, 321);
  EXPECT_DOUBLE_EQ(cursor->y, 123);
}

TEST_F(PointerTest, APadMovesItAtEightPixelsPerFrameAlsoAlongADiagonal) {
  // This frame makes the pad the source and already steers the pointer, so the position is set
  // afterwards. The stick stays pushed, and the next frame adds 8: 100 to 108.
  frame([&] { devices.padAxis(0, pad::RightX, 1); });
  placeAt(100, 100);
  frame();
  EXPECT_DOUBLE_EQ(cursor->x, 108);
  EXPECT_DOUBLE_EQ(cursor->y, 100);
  frame([&] {
    devices.padAxis(0, pad::RightX, 0.8);
    devices.padAxis(0, pad::RightY, 0.8);
  });
  // The step's length is checked, not each axis: 8 in all, so about 5.66 right and 5.66 down.
  // Without that limit a diagonal would be faster than a straight line.
  EXPECT_NEAR(std::hypot(cursor->x - 108, cursor->y - 100), 8, 1e-9);
  EXPECT_NEAR(cursor->x - 108, cursor->y - 100, 1e-9);
}

TEST_F(PointerTest, StopsAtTheInterfaceEdges) {
  frame([&] {
    devices.padAxis(0, pad::RightX, 1);
    devices.padAxis(0, pad::RightY, -0.1);
  });
  placeAt(1276, 3);
  for (int i = 0; i < 3; ++i) frame();
  // 1276 + 8 would be 1284, so the first step already has to stop at 1280, and further ones must
  // not pass it.
  EXPECT_DOUBLE_EQ(cursor->x, 1280);
  frame([&] {
    devices.padAxis(0, pad::RightX, -1);
    devices.padAxis(0, pad::RightY, -1);
  });
  // Crossing 1280 pixels at 5.66 a frame takes 227 frames, so 300 reach both edges with some left
  // over to push against them.
  for (int i = 0; i < 300; ++i) frame();  // 5.66 px a frame on each axis
  EXPECT_DOUBLE_EQ(cursor->x, 0);
  EXPECT_DOUBLE_EQ(cursor->y, 0);
}

TEST_F(PointerTest, NeitherFollowsTapsNorMovesWithTouch) {
  placeAt(50, 60);
  frame([&] { devices.touch(0, 0, 900, 500); });
  frame([&] { devices.touch(0, 1, 950, 550); });
  EXPECT_DOUBLE_EQ(cursor->x, 50);
  EXPECT_DOUBLE_EQ(cursor->y, 60);
}

// The factor multiplies the 8 pixels: with delta 2, y goes from 10 to 10 + 8 * 2 = 26. That sum
// also needs the earlier call, made before any input, to have left y alone.
TEST(PointerStep, ScalesWithTheFrameTimeFactorAndStaysWithoutASource) {
  fw::input::Devices d;
  fw::input::Verbs v(d);
  v.setTable(fw::game::gameVerbTable());
  fw::game::PointerStep p;
  double x = 10, y = 10;
  d.beginFrame();
  v.update();
  fw::game::stepPointer(x, y, v, p);  // no source yet
  EXPECT_DOUBLE_EQ(x, 10);
  d.padConnect(0, "ps4");
  d.beginFrame();
  d.padAxis(0, pad::RightY, 1);
  v.update();
  p.delta = 2;  // a frame twice as long
  fw::game::stepPointer(x, y, v, p);
  EXPECT_DOUBLE_EQ(y, 26);
}
