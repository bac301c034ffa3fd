// The dialogue box's typewriter on a real (hidden, offscreen) renderer: a line types out at
// 0.2 characters per frame; Interact while it types only finishes the page; each page and
// each new line types from its start.
#include <SDL.h>

#include <memory>

#include "engine/audio/mixer.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/gfx/renderer.hpp"
#include "engine/gfx/window.hpp"
#include "engine/input/devices.hpp"
#include "engine/input/keycodes.hpp"
#include "engine/input/verbs.hpp"
#include "engine/sprites/sprite_set.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "game/core/language/conversation.hpp"
#include "game/ui/input/verb_table.hpp"
#include "tests/support/travel_world.hpp"
#include "tests/support/hidden_renderer.hpp"

namespace {

using namespace fw;
using namespace fw::game;

// Runs the dialogue box frame by frame with real text drawing and counts what has been typed,
// paged and voiced. The window, renderer and sprites are opened once for the suite, while each
// test gets its own surface, input devices and freshly loaded script. Every step goes through
// frame(), which feeds input, runs the game onto the surface and ticks the text drawing, so frame
// counts translate directly into characters.
const char* kScript = R"(title: Typing
---
Hello there, friend.
Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor incididunt ut labore et dolore magna aliqua. Ut enim ad minim veniam, quis nostrud exercitation ullamco laboris nisi ut aliquip ex ea commodo consequat. Duis aute irure dolor in reprehenderit in voluptate velit esse cillum dolore eu fugiat nulla pariatur.
Hello there, friend.
===
title: Voices
---
Suzuko[suzuko_normal]: Good morning!
A line without a speaker.
Me[player_normal]: Morning!
===
)";

class TypingTest : public ttest::TravelWorld {
 protected:
  static void SetUpTestSuite() {
    fw::test::openHiddenRenderer(window_, renderer_, sprites_);
    textdraw_attach(renderer_.get());
  }
  static void TearDownTestSuite() {
    // Detached before the renderer is closed, so the text drawing keeps no pointer to a destroyed
    // one.
    textdraw_attach(nullptr);
    fw::test::closeHiddenRenderer(window_, renderer_);
  }
  void SetUp() override {
    ASSERT_TRUE(renderer_);
    TravelWorld::SetUp();
    renderer_->makeCurrent();
    target_ = surface_create(1280, 720);
    // The global pointers refer to members of this test object, so TearDown must clear them before
    // the object goes away.
    input::Devices::setCurrent(&devices_);
    input::Verbs::setCurrent(&verbs_);
    verbs_.setTable(gameVerbTable());
    ASSERT_TRUE(conversation().load(kScript, "typing_test.yarn"));
    startIn("room_a");
  }
  void TearDown() override {
    input::Devices::setCurrent(nullptr);
    input::Verbs::setCurrent(nullptr);
    conversation().unload();
    surface_free(target_);
    TravelWorld::TearDown();
  }
  // One frame drawn into the interface surface, with F pressed when asked.
  void frame(bool press = false) {
    devices_.beginFrame();
    // The key goes down between beginFrame and the verb update, so that this frame's update sees
    // it as a press.
    if (press) devices_.keyDown(input::vk::letter('F'));
    verbs_.update();
    surface_set_target(target_);
    rt.runFrame();
    surface_reset_target();
    textdraw_tick();
    if (!press) return;
    // The release gets an input frame of its own without running the game, so two frame(true)
    // calls in a row are two separate presses, not one held key.
    devices_.beginFrame();
    devices_.keyUp(input::vk::letter('F'));
    verbs_.update();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  std::string line() const { return conversation().line().text; }

  input::Devices devices_;
  // Built from devices_, which therefore has to be declared before it.
  input::Verbs verbs_{devices_};
  int target_ = -1;
  static std::unique_ptr<gfx::Window> window_;
  static std::unique_ptr<gfx::Renderer> renderer_;
  static SpriteSet sprites_;
};

std::unique_ptr<gfx::Window> TypingTest::window_;
std::unique_ptr<gfx::Renderer> TypingTest::renderer_;
SpriteSet TypingTest::sprites_;

TEST_F(TypingTest, InteractWhileTypingFinishesThePageAndNeverSkipsTheLine) {
  textbox_open("Typing");
  // 21 frames at 0.2 make 4.2 characters and 20 make 4.0, so four is right even if the first frame
  // types nothing. The line has 20 characters and is far from done.
  frames(21);
  auto* box = rt.first<obj_textbox>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->typist().shown(), 4) << "0.2 characters a frame";
  EXPECT_FALSE(box->typist().complete());
  frame(true);
  EXPECT_TRUE(box->typist().complete());
  EXPECT_EQ(line(), "Hello there, friend.") << "the press finished the typing only";

  frame(true);  // continue: the long line, typed from its first character
  ASSERT_NE(line(), "Hello there, friend.");
  frames(5);
  EXPECT_EQ(box->typist().shown(), 1);
  // With a single page, the second press below would move on to the next line instead of turning
  // the page.
  ASSERT_GE(box->shownText()->pageCount(), 2);
  frame(true);  // finish page 1
  EXPECT_TRUE(box->typist().complete());
  EXPECT_EQ(box->shownText()->page(), 0);
  frame(true);  // page 2 types from its start
  frames(5);
  EXPECT_EQ(box->shownText()->page(), 1);
  // Five frames are worth about one character; a count carried over from the finished first page
  // would be far higher.
  EXPECT_LE(box->typist().shown(), 2);
  EXPECT_FALSE(box->typist().complete());

  while (line() != "Hello there, friend.") frame(true);
  // The loop above stops as the third line arrives. Its text equals the first line's, so the
  // restart can't depend on the words having changed.
  frames(5);
  EXPECT_LE(box->typist().shown(), 2) << "the same words said again type out again";
  EXPECT_EQ(box->shownText()->page(), 0);
}

// Each revealed character plays the speaker's voice; a line without data is silent.
TEST_F(TypingTest, RevealedCharactersSpeakInTheSpeakersVoice) {
  audio::Mixer::Options o;
  o.output = audio::Mixer::Output::None;
  double now = 0;
  // Time moves when the test changes now, so the length of a sound is measured against simulated
  // frames.
  o.clock = [&now] { return now; };
  audio::Mixer mixer(o);
  audio::Pcm blip;
  // Shorter than a frame of about 16.7 ms, so a blip has ended by the next frame and isn't counted
  // twice.
  blip.samples.assign(441, 1000);  // 10 ms
  const int ling = mixer.addSound("sfx_conversation_ling", audio::Group::Effects, blip);
  const int player = mixer.addSound("sfx_conversation_main_old", audio::Group::Effects, blip);
  audio::Mixer::setCurrent(&mixer);
  SpriteMeta portrait;
  portrait.name = "spr_portrait_suzuko_normal";
  // The speaker needs a known portrait to get her own voice; without it the speaker table falls
  // back to sfx_conversation_main.
  assets().addSprite(portrait);

  textbox_open("Voices");
  int heard = 0;
  // 30 frames reveal about six characters of a 13-character speech, so typing lasts the whole loop
  // and the bound of five leaves one to spare.
  for (int i = 0; i < 30; ++i, now += 1.0 / 60) {
    frame();
    heard += mixer.isPlaying(ling);
  }
  EXPECT_GE(heard, 5) << "a blip per revealed character, one every five frames";
  EXPECT_FALSE(mixer.isPlaying(player));
  // The first press finishes the typing, the second continues to the next line.
  frame(true);
  frame(true);  // the line without a speaker
  // Lets any blip still sounding run out before silence is checked.
  now += 1;
  for (int i = 0; i < 30; ++i, now += 1.0 / 60) {
    frame();
    EXPECT_EQ(mixer.playingCount(), 0) << "silent";
  }
  frame(true);
  frame(true);
  heard = 0;
  for (int i = 0; i < 30; ++i, now += 1.0 / 60) {
    frame();
    heard += mixer.isPlaying(player);
  }
  EXPECT_GE(heard, 5);
  // The mixer is local to this test and must not stay current after it returns.
  audio::Mixer::setCurrent(nullptr);
}

}  // namespace
