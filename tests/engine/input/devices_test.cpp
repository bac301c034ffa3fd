// Devices under injected events: key, mouse and touch state with their per-frame edges,
// SDL event translation, and which source is in use.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/input/devices.hpp"
#include "engine/input/keycodes.hpp"

using namespace fw::input;

namespace {

// The key code follows the keyboard layout and the scancode the key's physical place; the
// translation gets both. Fields not set here stay zero.
SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, SDL_Scancode sc, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = sc;
  e.key.repeat = repeat;
  return e;
}

// The device number 0 stands for an ordinary mouse; SDL_TOUCH_MOUSEID marks events that SDL
// derives from touches.
SDL_Event mouseButtonEvent(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels.
SDL_Event fingerEvent(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

}  // namespace

struct KeyCase {
  SDL_Keycode sym;
  SDL_Scancode scancode;
  // The expected number, or 0 for a key that has none.
  int vk;
};

class SdlKeyCodes : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SdlKeyCodes, TranslateToTheGamesNumbers) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(vk::fromSdl(c.sym, c.scancode), c.vk);
}

// Left and right modifiers share one number, as do Return and the keypad's Enter, while keypad
// digits differ from the upper row. Letters use their capital's code: SDL's a is 97 and must
// become 65.
INSTANTIATE_TEST_SUITE_P(
    Keys, SdlKeyCodes,
    ::testing::Values(KeyCase{SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8}, KeyCase{SDLK_TAB, SDL_SCANCODE_TAB, 9},
                      KeyCase{SDLK_RETURN, SDL_SCANCODE_RETURN, 13}, KeyCase{SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13},
                      KeyCase{SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 16}, KeyCase{SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 16},
                      KeyCase{SDLK_RCTRL, SDL_SCANCODE_RCTRL, 17}, KeyCase{SDLK_LALT, SDL_SCANCODE_LALT, 18},
                      KeyCase{SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27}, KeyCase{SDLK_SPACE, SDL_SCANCODE_SPACE, 32},
                      KeyCase{SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 33}, KeyCase{SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 34},
                      KeyCase{SDLK_END, SDL_SCANCODE_END, 35}, KeyCase{SDLK_HOME, SDL_SCANCODE_HOME, 36},
                      KeyCase{SDLK_LEFT, SDL_SCANCODE_LEFT, 37}, KeyCase{SDLK_UP, SDL_SCANCODE_UP, 38},
                      KeyCase{SDLK_RIGHT, SDL_SCANCODE_RIGHT, 39}, KeyCase{SDLK_DOWN, SDL_SCANCODE_DOWN, 40},
                      KeyCase{SDLK_INSERT, SDL_SCANCODE_INSERT, 45}, KeyCase{SDLK_DELETE, SDL_SCANCODE_DELETE, 46},
                      KeyCase{SDLK_0, SDL_SCANCODE_0, 48}, KeyCase{SDLK_9, SDL_SCANCODE_9, 57},
                      KeyCase{SDLK_a, SDL_SCANCODE_A, 65}, KeyCase{SDLK_z, SDL_SCANCODE_Z, 90},
                      KeyCase{SDLK_KP_0, SDL_SCANCODE_KP_0, 96}, KeyCase{SDLK_KP_9, SDL_SCANCODE_KP_9, 105},
                      KeyCase{SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, 106},
                      KeyCase{SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 107},
                      KeyCase{SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, 109},
                      KeyCase{SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, 110},
                      KeyCase{SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, 111}, KeyCase{SDLK_F1, SDL_SCANCODE_F1, 112},
                      KeyCase{SDLK_F11, SDL_SCANCODE_F11, 122}, KeyCase{SDLK_F12, SDL_SCANCODE_F12, 123},
                      // A layout that puts no Latin letter on the key: its position names it.
                      KeyCase{0x0444 /* Cyrillic ef */, SDL_SCANCODE_A, 65},
                      // Keys the game has no number for.
                      KeyCase{SDLK_F13, SDL_SCANCODE_F13, 0}, KeyCase{SDLK_MUTE, SDL_SCANCODE_MUTE, 0}));

TEST(Keyboard, EdgesLastOneFrameAndHeldLastsUntilTheKeyUp) {
  Devices d;
  d.beginFrame();
  d.keyDown(vk::letter('F'));
  EXPECT_TRUE(d.keyboard().pressed(vk::letter('F')));
  EXPECT_TRUE(d.keyboard().held(vk::letter('F')));
  // Starting a frame clears the pressed and released edges but leaves held alone, which is why a
  // second keyDown() here must not raise pressed again.
  d.beginFrame();
  d.keyDown(vk::letter('F'));  // auto-repeat of a held key
  EXPECT_FALSE(d.keyboard().pressed(vk::letter('F')));
  EXPECT_TRUE(d.keyboard().held(vk::letter('F')));
  d.beginFrame();
  d.keyUp(vk::letter('F'));
  EXPECT_TRUE(d.keyboard().released(vk::letter('F')));
  EXPECT_FALSE(d.keyboard().held(vk::letter('F')));
  d.beginFrame();
  EXPECT_FALSE(d.keyboard().released(vk::letter('F')));
}

// The edges are stored apart from the held state. If they were worked out by comparing held
// between frames, a tap that begins and ends inside one frame would be lost.
TEST(Keyboard, ATapWithinOneFrameShowsBothEdges) {
  Devices d;
  d.beginFrame();
  d.keyDown(vk::Space);
  d.keyUp(vk::Space);
  EXPECT_TRUE(d.keyboard().pressed(vk::Space));
  EXPECT_TRUE(d.keyboard().released(vk::Space));
  EXPECT_FALSE(d.keyboard().held(vk::Space));
}

TEST(Keyboard, AnyKeyAndNoKey) {
  Devices d;
  d.beginFrame();
  EXPECT_FALSE(d.keyboard().held(vk::AnyKey));
  // NoKey answers the opposite of AnyKey for the same question, so it is true before any key goes
  // down.
  EXPECT_TRUE(d.keyboard().held(vk::NoKey));
  d.keyDown(vk::Control);
  d.keyDown(vk::letter('V'));  // a combination is two plain keys
  EXPECT_TRUE(d.keyboard().held(vk::AnyKey));
  EXPECT_TRUE(d.keyboard().pressed(vk::AnyKey));
  EXPECT_FALSE(d.keyboard().held(vk::NoKey));
  EXPECT_TRUE(d.keyboard().held(vk::Control) && d.keyboard().pressed(vk::letter('V')));
  d.beginFrame();
  EXPECT_FALSE(d.keyboard().pressed(vk::AnyKey));
  // Control and V are still held here, but neither was pressed in this frame, so NoKey counts as
  // pressed.
  EXPECT_TRUE(d.keyboard().pressed(vk::NoKey));
}

TEST(Keyboard, BadKeyCodesAreReportedAndIgnored) {
  Devices d;
  fw::log::LogCapture cap;
  d.beginFrame();
  d.keyDown(300);
  // AnyKey is meant for asking, not for pressing: as a key of its own it is refused just like the
  // out-of-range 300.
  d.keyDown(vk::AnyKey);
  EXPECT_EQ(cap.count("is not a key"), 2);
  EXPECT_FALSE(d.keyboard().held(vk::AnyKey));
}

TEST(Keyboard, TypedTextCollectsForOneFrame) {
  Devices d;
  d.beginFrame();
  d.textInput("a");
  // Text is appended in order of arrival, and one event may carry several multi-byte characters.
  d.textInput("奶茶");
  EXPECT_EQ(d.keyboard().typed(), "a奶茶");
  d.beginFrame();
  EXPECT_EQ(d.keyboard().typed(), "");
}

TEST(SdlEvents, KeysFollowEventsAndIgnoreRepeats) {
  Devices d;
  d.beginFrame();
  // The result tells the caller that the event was taken.
  EXPECT_TRUE(d.handleSdlEvent(keyEvent(SDL_KEYDOWN, SDLK_w, SDL_SCANCODE_W)));
  EXPECT_TRUE(d.keyboard().pressed(vk::letter('W')));
  d.beginFrame();
  d.handleSdlEvent(keyEvent(SDL_KEYUP, SDLK_w, SDL_SCANCODE_W));
  // The key is already up when this repeat comes in, so taking it for a press would leave W held.
  d.handleSdlEvent(keyEvent(SDL_KEYDOWN, SDLK_w, SDL_SCANCODE_W, /*repeat*/ 1));
  EXPECT_FALSE(d.keyboard().held(vk::letter('W')));  // a repeat is no new press
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // The event holds its text in a fixed array, so the copy is bounded by that array's size and
  // ends with a zero byte.
  SDL_strlcpy(text.text.text, "é", sizeof(text.text.text));
  d.handleSdlEvent(text);
  EXPECT_EQ(d.keyboard().typed(), "é");
}

TEST(SdlEvents, LosingTheFocusLetsGoOfEverything) {
  Devices d;
  d.beginFrame();
  d.keyDown(vk::Right);
  d.mouseButton(1, true);
  // The arguments are the touch number, the phase (0 down, 2 lifted) and the position.
  d.touch(0, 0, 10, 10);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // A new frame clears the edges of the presses above, so the release seen below can only come
  // from the loss of focus.
  d.beginFrame();
  d.handleSdlEvent(e);
  EXPECT_FALSE(d.keyboard().held(vk::Right));
  // Letting go raises the release edge as a real key up would, so code waiting for a release still
  // gets one.
  EXPECT_TRUE(d.keyboard().released(vk::Right));
  EXPECT_FALSE(d.mouse().held(1));
  EXPECT_FALSE(d.touches().anyHeld());
}

TEST(SdlEvents, MouseButtonsAreRenumberedAndPositionsMappedToTheInterface) {
  Devices d;
  d.setWindowToGui(40, 0, 1.5);  // letterboxed: 40 px bars left and right, 1.5 window px per interface px
  d.beginFrame();
  // The bar comes off before scaling: (340 - 40) / 1.5 = 200 across and 150 / 1.5 = 100 down.
  d.handleSdlEvent(mouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 340, 150));
  EXPECT_TRUE(d.mouse().pressed(2));  // right is 2 in the game, 3 in SDL
  EXPECT_FALSE(d.mouse().held(3));
  EXPECT_DOUBLE_EQ(d.mouse().guiX(), 200);
  EXPECT_DOUBLE_EQ(d.mouse().guiY(), 100);
  // The middle button makes the opposite change, from 2 in SDL to 3 in the game.
  d.handleSdlEvent(mouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 340, 150));
  EXPECT_TRUE(d.mouse().held(3));
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = -1;
  // The flipped direction reverses the sign, so -1 becomes +1, a notch upwards.
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // natural scrolling: the notch means up
  d.handleSdlEvent(wheel);
  EXPECT_TRUE(d.mouse().wheelUp());
}

TEST(SdlEvents, MouseEventsMadeFromTouchesAreLeftToTheTouchEvents) {
  Devices d;
  d.beginFrame();
  // SDL reports such a tap as a finger event as well; taking both would count it twice and make
  // the mouse the source in use.
  d.handleSdlEvent(mouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100, SDL_TOUCH_MOUSEID));
  EXPECT_FALSE(d.mouse().held(1));
  EXPECT_FALSE(d.currentSource().has_value());
}

TEST(SdlEvents, FingersGetSmallNumbersAndInterfacePositions) {
  Devices d;
  // The window size turns SDL's fractions into window pixels, and the interface scale then divides
  // them: 0.5 * 1920 / 1.5 = 640 and 0.5 * 1080 / 1.5 = 360. The second finger gives 480 / 1.5 =
  // 320 and 810 / 1.5 = 540.
  d.setWindowSize(1920, 1080);
  d.setWindowToGui(0, 0, 1.5);
  d.beginFrame();
  d.handleSdlEvent(fingerEvent(SDL_FINGERDOWN, 7001, 0.5f, 0.5f));
  d.handleSdlEvent(fingerEvent(SDL_FINGERDOWN, 9002, 0.25f, 0.75f));
  ASSERT_EQ(d.touches().points().size(), 2u);
  // SDL's finger ids can be large, so touches are numbered from 0 in the order they come down.
  const TouchPoint* a = d.touches().find(0);
  const TouchPoint* b = d.touches().find(1);
  ASSERT_TRUE(a && b);
  EXPECT_DOUBLE_EQ(a->x, 640);
  EXPECT_DOUBLE_EQ(a->y, 360);
  EXPECT_DOUBLE_EQ(b->x, 320);
  EXPECT_DOUBLE_EQ(b->y, 540);
  // The first finger lifts; a new finger takes the freed number 0.
  d.beginFrame();
  d.handleSdlEvent(fingerEvent(SDL_FINGERUP, 7001, 0.5f, 0.5f));
  // A lifted touch stays listed for the rest of its frame, so its number is reused only after this
  // call.
  d.beginFrame();
  d.handleSdlEvent(fingerEvent(SDL_FINGERDOWN, 5555, 0.1f, 0.1f));
  EXPECT_TRUE(d.touches().find(0) && d.touches().find(0)->down);
  // The remaining finger keeps its number; numbers do not move up when another one is freed.
  EXPECT_TRUE(d.touches().find(1) && d.touches().find(1)->held);
}

TEST(Touch, ATapShorterThanAFrameKeepsItsEdgesForThatFrame) {
  Devices d;
  d.beginFrame();
  d.touch(3, 0, 100, 200);
  d.touch(3, 2, 0, 0);  // a lift without a position keeps the last one
  const TouchPoint* p = d.touches().find(3);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->down && p->up);
  EXPECT_FALSE(p->held);
  EXPECT_DOUBLE_EQ(p->x, 100);
  // The point outlived its lift only so that both edges could be read in that frame; now it is
  // removed.
  d.beginFrame();
  EXPECT_EQ(d.touches().find(3), nullptr);
}

TEST(Mouse, InterfaceToRoomCoordinatesFollowTheView) {
  Devices d;
  d.setGuiSize(1280, 720);
  d.setView(100, 50, 320, 180);  // the camera's top-left and size, room pixels
  // The middle of the interface is the middle of the view: 100 + 640 / 1280 * 320 = 260 and 50 +
  // 360 / 720 * 180 = 140.
  d.mouseMove(640, 360);
  EXPECT_DOUBLE_EQ(d.mouse().roomX(), 260);
  EXPECT_DOUBLE_EQ(d.mouse().roomY(), 140);
  d.setView(0, 0, 640, 360);  // zoomed out twice as far
  // The mouse is moved after the view changes, so the room position is worked out with the new
  // view: the far corner of the interface is now (640, 360).
  d.mouseMove(1280, 720);
  EXPECT_DOUBLE_EQ(d.mouse().roomX(), 640);
  EXPECT_DOUBLE_EQ(d.mouse().roomY(), 360);
}

TEST(Sources, TheLastDeviceUsedIsTheSourceAndMouseMovementAloneIsNone) {
  Devices d;
  EXPECT_TRUE(d.sourcesInUse().empty());
  d.beginFrame();
  d.mouseMove(10, 10);
  // A moved mouse gives a position but chooses no source; it takes a click or a turn of the wheel.
  EXPECT_FALSE(d.currentSource().has_value());
  d.mouseButton(1, true);
  EXPECT_EQ(d.currentSource(), Source::Keyboard);  // clicks count as the keyboard
  d.padConnect(0, "ps5");
  // Neither connecting a pad nor a deflection this small takes over from the keyboard, while 0.8
  // below is enough to do so.
  d.padAxis(0, pad::LeftX, 0.1);  // a resting stick's noise
  EXPECT_EQ(d.currentSource(), Source::Keyboard);
  d.padAxis(0, pad::LeftX, 0.8);
  EXPECT_EQ(d.currentSource(), Source::Gamepad);
  EXPECT_EQ(d.gamepadFamily(), "ps5");
  d.touch(0, 0, 5, 5);
  EXPECT_EQ(d.currentSource(), Source::Touch);
  d.mouseWheel(-1);
  EXPECT_EQ(d.currentSource(), Source::Keyboard);
  // Touch and gamepad were used earlier, yet the list holds the latest source alone.
  ASSERT_EQ(d.sourcesInUse().size(), 1u);
  EXPECT_EQ(d.sourcesInUse()[0], Source::Keyboard);
}

TEST(Sources, AKeyReleaseOrARepeatTakesNothingOver) {
  Devices d;
  d.beginFrame();
  d.keyDown(vk::Right);
  d.padConnect(1, "xbox one");
  // The pad takes over while Right is still held, so the two key events below concern a key
  // pressed before the change.
  d.padButton(1, pad::South, true);
  EXPECT_EQ(d.currentSource(), Source::Gamepad);
  // Only a fresh press claims the source. If a held key's repeats did, the choice would jump back
  // to the keyboard while the player is using the pad.
  d.keyDown(vk::Right);  // repeat of the held key
  d.keyUp(vk::Right);
  EXPECT_EQ(d.currentSource(), Source::Gamepad);
  // The slot is that of the pad whose button was pressed, not simply the first one.
  EXPECT_EQ(d.lastPadSlot(), 1);
}
