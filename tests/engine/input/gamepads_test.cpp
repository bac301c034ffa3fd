// Gamepads: dead zones, connection, and SDL's game-controller layer with a virtual pad.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/input/devices.hpp"
#include "engine/input/sdl_gamepads.hpp"

using namespace fw::input;

// Drives the gamepad layer from two ends and checks what its slots report. Some tests feed raw
// values straight into Gamepads, or go through Devices when frame edges, logging or the current
// source matter. The VirtualPad fixture attaches a virtual joystick to SDL instead, and its pump
// carries the resulting events into Devices. State set on that joystick therefore reaches a slot
// with the next pump, and the expectations follow it.
struct DeadZoneCase {
  double x, y;         // raw left stick
  double wantX, wantY;  // after the dead zone of 0.25
};

// (|(0.2, 0.2)| - 0.25) / 0.75 along the diagonal.
const double kJustOut = (std::hypot(0.2, 0.2) - 0.25) / 0.75 * std::sqrt(0.5);

class StickDeadZone : public ::testing::TestWithParam<DeadZoneCase> {};

TEST_P(StickDeadZone, CutsRadiallyAndRescalesToTheRim) {
  const auto& c = GetParam();
  Gamepads p;
  p.connect(0, "xbox one");
  // Both axes go in before either is read, because the cut works on the length of the pair. For
  // (0.2, 0.2) the length is 0.2828, so (0.2828 - 0.25) / 0.75 = 0.0438, which is 0.0310 on each
  // axis.
  p.axis(0, pad::LeftX, c.x);
  p.axis(0, pad::LeftY, c.y);
  EXPECT_NEAR(p.value(0, pad::LeftX), c.wantX, 1e-9);
  EXPECT_NEAR(p.value(0, pad::LeftY), c.wantY, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Values, StickDeadZone,
                         ::testing::Values(DeadZoneCase{0.2, 0, 0, 0},          // inside: nothing
                                           DeadZoneCase{0.25, 0, 0, 0},         // on the edge: nothing
                                           DeadZoneCase{0.625, 0, 0.5, 0},      // half way out
                                           DeadZoneCase{1, 0, 1, 0},            // the rim reaches 1
                                           DeadZoneCase{0, -1, 0, -1},          // up is negative
                                           // 0.2 on both axes is 0.28 from the centre: outside,
                                           // though each axis alone would be inside.
                                           DeadZoneCase{0.2, 0.2, kJustOut, kJustOut},
                                           DeadZoneCase{1, 1, std::sqrt(0.5), std::sqrt(0.5)}));

TEST(Gamepads, TriggersCutOnTheirOwn) {
  Gamepads p;
  p.connect(0, "ps4");
  p.axis(0, pad::TriggerRight, 0.2);
  EXPECT_EQ(p.value(0, pad::TriggerRight), 0);
  p.axis(0, pad::TriggerRight, 1);
  EXPECT_EQ(p.value(0, pad::TriggerRight), 1);
  p.axis(0, pad::TriggerRight, -0.5);  // a trigger has no negative half
  // The raw reading shows that the negative part is dropped before the dead zone has a say.
  EXPECT_EQ(p.rawAxis(0, pad::TriggerRight), 0);
}

TEST(Gamepads, UnpluggingLetsGoOfHeldButtonsAndCentresTheSticks) {
  Devices d;
  d.beginFrame();
  d.padConnect(2, "switch");
  d.padButton(2, pad::East, true);
  d.padAxis(2, pad::RightX, 1);
  // A second frame separates the press from the unplugging, so the release seen below comes from
  // the disconnect.
  d.beginFrame();
  d.padDisconnect(2);
  EXPECT_FALSE(d.pads().connected(2));
  EXPECT_FALSE(d.pads().held(2, pad::East));
  EXPECT_TRUE(d.pads().released(2, pad::East));
  EXPECT_EQ(d.pads().value(2, pad::RightX), 0);
  // The family of the last pad used stays for the key hints until another is used.
  EXPECT_EQ(d.gamepadFamily(), "switch");
}

TEST(Gamepads, InputOnASlotThatIsNotConnectedIsReported) {
  Devices d;
  fw::log::LogCapture cap;
  d.beginFrame();
  d.padButton(0, pad::South, true);
  d.padConnect(9, "ps4");
  EXPECT_TRUE(cap.contains("slot 0 is not connected"));
  EXPECT_TRUE(cap.contains("slot 9 is not 0 .. 7"));
  // Neither rejected call counts as use of a device, so there is still no current source.
  EXPECT_FALSE(d.currentSource().has_value());
}

TEST(Gamepads, FamiliesFromSdlControllerTypes) {
  struct Row {
    SDL_GameControllerType type;
    const char* family;
  };
  // Both Switch types share one family, and types without a family of their own fall back to
  // "unknown".
  for (Row r : {Row{SDL_CONTROLLER_TYPE_PS3, "psx"}, Row{SDL_CONTROLLER_TYPE_PS4, "ps4"},
                Row{SDL_CONTROLLER_TYPE_PS5, "ps5"}, Row{SDL_CONTROLLER_TYPE_XBOX360, "xbox 360"},
                Row{SDL_CONTROLLER_TYPE_XBOXONE, "xbox one"}, Row{SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO, "switch"},
                Row{SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR, "switch"},
                Row{SDL_CONTROLLER_TYPE_UNKNOWN, "unknown"}, Row{SDL_CONTROLLER_TYPE_VIRTUAL, "unknown"}})
    EXPECT_EQ(SdlGamepads::familyFromType(r.type), r.family) << r.type;
}

// A virtual pad through SDL's own game-controller layer: plugging in, buttons, sticks and
// unplugging arrive as events and reach the slots.
class VirtualPad : public ::testing::Test {
 protected:
  // The order matters: the gamepads are opened before the attach so that the new pad arrives as an
  // event, and the pump lets Devices open it. SDL_JoystickFromInstanceID finds only joysticks that
  // are already open, so asking before the pump would give null.
  void SetUp() override {
    ASSERT_TRUE(d.openGamepads());
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // Covering SDL's full axis and button ranges lets the tests use the controller constants
    // directly as joystick indices.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.vendor_id = 0x054c;  // a PlayStation 4 pad
    desc.product_id = 0x09cc;
    desc.name = "test pad";
    index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    pump();
    joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(joystick, nullptr);
  }
  // The index is -1 if the attach failed or the test has already detached the pad. The last pump
  // delivers the removal while the gamepads are still open.
  void TearDown() override {
    if (index >= 0) SDL_JoystickDetachVirtual(index);
    pump();
    d.closeGamepads();
  }
  // The frame begins first so that edges from the polled events belong to it. The controller
  // update then turns the virtual state into queued events for the loop to drain.
  void pump() {
    d.beginFrame();
    SDL_GameControllerUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) d.handleSdlEvent(e);
  }
  Devices d;
  int index = -1;
  SDL_Joystick* joystick = nullptr;
};

TEST_F(VirtualPad, PlugsInWithItsFamilyAndDrivesTheSlot) {
  ASSERT_TRUE(d.pads().connected(0));
  EXPECT_EQ(d.pads().family(0), "ps4");
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_B, 1);
  // 32767 is the top of SDL's axis range and reads as 1, which the dead zone leaves at (1 - 0.25)
  // / 0.75 = 1.
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 32767);
  pump();
  EXPECT_TRUE(d.pads().pressed(0, pad::East));
  EXPECT_NEAR(d.pads().value(0, pad::LeftY), 1.0, 1e-9);
  EXPECT_EQ(d.currentSource(), Source::Gamepad);
  EXPECT_EQ(d.gamepadFamily(), "ps4");
}

TEST_F(VirtualPad, UnpluggingFreesTheSlot) {
  ASSERT_TRUE(d.pads().connected(0));
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
  pump();
  SDL_JoystickDetachVirtual(index);
  // Keeps TearDown from detaching the same index a second time.
  index = -1;
  pump();
  EXPECT_FALSE(d.pads().connected(0));
  EXPECT_TRUE(d.pads().released(0, pad::South));
}

TEST(GamepadMappings, AMissingDatabaseFileIsADebugLine) {
  Devices d;
  fw::log::LogCapture cap;
  EXPECT_LT(d.loadGamepadMappings("/nonexistent/gamecontrollerdb.txt"), 0);
  EXPECT_TRUE(cap.contains("no gamepad mappings"));
}
