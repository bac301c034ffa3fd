// uiGlobal.input_source and the verb layer's cursor as obj_input_controller keeps them.
#include "engine/input/keycodes.hpp"
#include "game/ui/input/obj_input_controller.hpp"
#include "input_fixture.hpp"
#include "game/ui/ui_globals.hpp"

using fw::game::InputSource;
using fw::game::inputGlobals;
using fw::game::obj_input_controller;
namespace vk = fw::input::vk;
namespace pad = fw::input::pad;

// Follows which device the player used last and what that does to the verb layer's cursor. Each
// test feeds raw device events into one frame, then reads the source from the input globals and
// the cursor from the verb layer. The controller must exist for this, so the fixture creates it
// after the base set-up has registered the input objects.
class InputSourceTest : public InputWorld {
 protected:
  void SetUp() override {
    InputWorld::SetUp();
    controller = rt.create<obj_input_controller>(0, 0)->id();
    devices.padConnect(0, "ps5");
  }
  InputSource source() const { return inputGlobals().input_source; }
  // An id and not a pointer, since the last test destroys the instance.
  fw::InstanceId controller;
};

TEST_F(InputSourceTest, BeforeAnyInputTheSourceIsEmptyAndTheMouseDrivesTheCursor) {
  EXPECT_EQ(source(), InputSource::None);
  // None and Undefined stay apart as script values: an empty string while the controller has seen
  // no input, undefined once it is gone.
  EXPECT_EQ(fw::game::inputSourceValue(source()), fw::Value(""));
  frame([&] { devices.mouseMove(300, 200); });
  EXPECT_EQ(source(), InputSource::None);  // moving the mouse is no input yet
  EXPECT_DOUBLE_EQ(verbs.cursorX(), 300);
  EXPECT_DOUBLE_EQ(verbs.cursorY(), 200);
}

TEST_F(InputSourceTest, APadParksTheCursorAndTheNextKeyOrClickHandsItBack) {
  frame([&] {
    devices.mouseMove(300, 200);
    devices.mouseButton(1, true);
  });
  EXPECT_EQ(source(), InputSource::Keyboard);
  frame([&] { devices.padButton(0, pad::South, true); });
  // The new source is seen within the same frame, and the cursor left every widget.
  EXPECT_EQ(source(), InputSource::Gamepad);
  EXPECT_DOUBLE_EQ(verbs.cursorX(), -1);
  EXPECT_DOUBLE_EQ(verbs.cursorY(), -1);
  EXPECT_EQ(verbs.gamepadFamily(), "ps5");
  frame([&] { devices.mouseMove(500, 400); });  // the mouse alone takes nothing back
  EXPECT_DOUBLE_EQ(verbs.cursorX(), -1);
  EXPECT_EQ(source(), InputSource::Gamepad);
  frame([&] { devices.keyDown(vk::letter('F')); });
  EXPECT_EQ(source(), InputSource::Keyboard);
  // The mouse position is still tracked while the cursor is parked, so it returns at 500, 400,
  // where the mouse moved meanwhile, and not at the 300, 200 it was parked from.
  EXPECT_DOUBLE_EQ(verbs.cursorX(), 500);
  EXPECT_DOUBLE_EQ(verbs.cursorY(), 400);
  // F is never released in this test, yet the stick takes the source: a key that is merely held
  // does not keep it.
  frame([&] { devices.padAxis(0, pad::RightX, 1); });
  EXPECT_EQ(source(), InputSource::Gamepad);
  frame([&] { devices.mouseButton(2, true); });  // a click counts as the keyboard
  EXPECT_EQ(source(), InputSource::Keyboard);
  EXPECT_TRUE(verbs.mouseDrivesCursor());
}

TEST_F(InputSourceTest, TouchParksTheCursorToo) {
  frame([&] { devices.touch(0, 0, 640, 360); });
  EXPECT_EQ(source(), InputSource::Touch);
  EXPECT_FALSE(verbs.mouseDrivesCursor());
  // The cursor goes to -1 and not to the touched point at 640, 360.
  EXPECT_DOUBLE_EQ(verbs.cursorX(), -1);
  EXPECT_EQ(fw::game::inputSourceValue(source()), fw::Value("touch"));
}

TEST_F(InputSourceTest, TheSourceIsUndefinedOnceTheControllerIsGone) {
  frame([&] { devices.keyDown(vk::Escape); });
  EXPECT_TRUE(verbs.pressed("Back") && verbs.pressed("Menu"));  // one key, two verbs
  rt.destroy(controller);
  // Read with no frame in between, so the source has to change as part of the destruction.
  EXPECT_EQ(source(), InputSource::Undefined);
  EXPECT_TRUE(fw::game::inputSourceValue(source()).isUndefined());
}
