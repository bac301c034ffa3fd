// The key-hint panel: what restarts its slide and what only measures it again, the slide
// itself, the room change, and the one Interact glyph table behind every hint.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/keycodes.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/language/localisation.hpp"
#include "game/ui/hud/interact_glyph.hpp"
#include "game/ui/hud/key_hint.hpp"
#include "hud_fixture.hpp"

using namespace fw::game;
using Change = KeyHintPanel::Change;

namespace {

constexpr int kGlyphF = 5, kGlyphPad = 6;  // two glyph sprites, as far as the panel knows

// Asks with a fixed layout on a 1280 by 720 screen, leaving glyph, text and input type to vary.
// The panel's right edge comes to 1280 - 10 = 1270 and its resting bottom to 720 - 5 = 715. The
// request also sets wanted, which the caller passes on to slideStep.
Change ask(KeyHintPanel& p, bool& wanted, int glyph, const char* text, const char* inputType) {
  return p.request(wanted, glyph, text, 0.6, 0.6, 5, 20, 10, 5, inputType, 1280, 720);
}

TEST(KeyHintPanel, AGlyphOrTextChangeRestartsTheSlideAnInputTypeChangeOnlyMeasures) {
  KeyHintPanel p;
  bool wanted = false;
  EXPECT_EQ(ask(p, wanted, kGlyphF, "Talk", "keyboard"), Change::Restarted);
  EXPECT_TRUE(wanted);
  EXPECT_DOUBLE_EQ(p.bottom, p.startBottom);
  EXPECT_DOUBLE_EQ(p.startBottom, 720 + p.height);  // wholly below the screen
  EXPECT_DOUBLE_EQ(p.restBottom, 715);
  EXPECT_DOUBLE_EQ(p.rightX, 1270);
  // The slide runs from 0 to 1 by 1/20 for each frame unit, so ten steps reach 0.5. The comparison
  // is a near one because the steps add up in floating point.
  for (int i = 0; i < 10; ++i) p.slideStep(wanted, 1);
  const double halfway = p.slide;
  EXPECT_NEAR(halfway, 0.5, 1e-9);

  EXPECT_EQ(ask(p, wanted, kGlyphF, "Talk", "keyboard"), Change::None);
  // A new input type may change the measurements but not what is being said, so the slide keeps
  // its progress.
  EXPECT_EQ(ask(p, wanted, kGlyphF, "Talk", "xbox one"), Change::Remeasured);
  EXPECT_DOUBLE_EQ(p.slide, halfway) << "same glyph and text: the panel keeps sliding";
  EXPECT_EQ(p.inputType, "xbox one");

  const double talkWidth = p.width;
  EXPECT_EQ(ask(p, wanted, kGlyphF, "Interact with the sign", "xbox one"), Change::Restarted);
  EXPECT_DOUBLE_EQ(p.slide, 0);
  EXPECT_GT(p.width, talkWidth);
  EXPECT_EQ(ask(p, wanted, kGlyphPad, "Interact with the sign", "xbox one"), Change::Restarted);
}

// Letting go clears the caller's flag while the panel remembers its glyph and text. The same
// request therefore answers Shown and resumes from where the slide stands.
TEST(KeyHintPanel, AskingAgainAfterTheCallerLetGoShowsItWithoutRestarting) {
  KeyHintPanel p;
  bool wanted = false;
  ask(p, wanted, kGlyphF, "Take", "keyboard");
  // Five steps more than the slide needs, which shows that it stops at 1.
  for (int i = 0; i < 25; ++i) p.slideStep(wanted, 1);
  EXPECT_DOUBLE_EQ(p.slide, 1);
  EXPECT_DOUBLE_EQ(p.bottom, p.restBottom);
  wanted = false;  // the player walked away
  // Four steps out take 4/20 off, leaving 0.8.
  for (int i = 0; i < 4; ++i) p.slideStep(wanted, 1);
  EXPECT_EQ(ask(p, wanted, kGlyphF, "Take", "keyboard"), Change::Shown);
  EXPECT_TRUE(wanted);
  EXPECT_NEAR(p.slide, 0.8, 1e-9);
}

TEST(KeyHintPanel, SlidesOutInTwentyFrameUnitsAndMeasuresFromRightToLeft) {
  KeyHintPanel p;
  bool wanted = false;
  ask(p, wanted, -4, "Talk", "keyboard");
  // Without a glyph: margin, text, gap, margin.
  EXPECT_DOUBLE_EQ(p.width, std::round(p.textOffset + 20));
  // Both sides are the width of the text, with margins of 20 and a gap of 5. For a text 60 wide,
  // textOffset would be 85 and the width 105.
  EXPECT_DOUBLE_EQ(p.textOffset - 25, p.width - 45);
  for (int i = 0; i < 20; ++i) p.slideStep(true, 1);
  EXPECT_DOUBLE_EQ(p.slide, 1);
  // Nineteen steps must leave a little of the slide, and the twentieth must land on exactly 0 in
  // spite of the rounding gathered on the way.
  for (int i = 0; i < 19; ++i) p.slideStep(false, 1);
  EXPECT_GT(p.slide, 0);
  p.slideStep(false, 1);
  EXPECT_DOUBLE_EQ(p.slide, 0);
  EXPECT_DOUBLE_EQ(p.bottom, p.startBottom);
}

class KeyHintOnHud : public htest::HudWorld {};

TEST_F(KeyHintOnHud, SlidesWhilePausedFreezesWithoutTheHudAndVanishesAtARoomChange) {
  show_key_notification(kGlyphF, "Talk");  // no HUD yet: nothing
  EXPECT_FALSE(uiGlobal.display_keyNotic);
  obj_HUD* hud = makeHud();
  ASSERT_NE(hud, nullptr);
  // The id is kept so that the HUD can be looked up again after the room change instead of
  // trusting the old pointer.
  const fw::InstanceId id = hud->id();
  show_key_notification(kGlyphF, "Talk", 0.6, 0.6);
  EXPECT_TRUE(uiGlobal.display_keyNotic);
  coreGlobal.gamePause = true;
  frame();
  frame();
  // Two frames at 1/20 each.
  EXPECT_NEAR(hud->keyHint.slide, 0.1, 1e-9) << "the slide runs while the game is paused";
  uiGlobal.HUD = false;
  frame();
  EXPECT_NEAR(hud->keyHint.slide, 0.1, 1e-9) << "with the HUD switched off the panel stays where it is";
  uiGlobal.HUD = true;
  coreGlobal.gamePause = false;
  rt.room_goto(room("room_myroom"));
  frame();
  hud = rt.get<obj_HUD>(id);
  ASSERT_NE(hud, nullptr) << "the HUD lives across rooms";
  // The room change resets both halves of the hint: the panel's own slide and the global flag that
  // asks for it.
  EXPECT_DOUBLE_EQ(hud->keyHint.slide, 0);
  EXPECT_FALSE(uiGlobal.display_keyNotic);
}

// The caller hands over a text key, and the panel ends up with the localised text, the glyph for
// the current input source and a scale of 0.6 for both.
TEST_F(KeyHintOnHud, ThingsInReachAskForTheInteractHintByItsTextKey) {
  obj_HUD* hud = makeHud();
  ASSERT_NE(hud, nullptr);
  showInteractHint("notic_button_chat");
  EXPECT_TRUE(uiGlobal.display_keyNotic);
  EXPECT_EQ(hud->keyHint.text, loc("notic_button_chat"));
  EXPECT_EQ(hud->keyHint.glyph, interact_glyph());
  EXPECT_DOUBLE_EQ(hud->keyHint.glyphScale, 0.6);
  EXPECT_DOUBLE_EQ(hud->keyHint.textScale, 0.6);
}

// Without a source the answer is a pad family, here ps4. A key press makes it keyboard, and a
// button on a connected pad makes it that pad's own family.
TEST_F(KeyHintOnHud, TheInputTypeIsTheFirstSourceInUseOrThePadFamily) {
  EXPECT_EQ(key_hint_input_type(), "ps4") << "no source yet";
  frame([&] { devices.keyDown(fw::input::vk::letter('F')); });
  EXPECT_EQ(key_hint_input_type(), "keyboard");
  devices.padConnect(0, "switch");
  frame([&] { devices.padButton(0, fw::input::pad::South, true); });
  EXPECT_EQ(key_hint_input_type(), "switch");
}

struct GlyphCase {
  InputSource source;
  const char* family;
  const char* glyph;
};

class InteractGlyph : public ::testing::TestWithParam<GlyphCase> {};

TEST_P(InteractGlyph, FollowsTheSourceAndThePadFamily) {
  EXPECT_EQ(interact_glyph_name(GetParam().source, GetParam().family), GetParam().glyph);
}

// The pad family counts just for the gamepad source: a mouse with ps5 set still gets the F key.
// Touch borrows the xbox glyph, and a pad family the table does not know falls back to the F key.
INSTANTIATE_TEST_SUITE_P(
    Sources, InteractGlyph,
    ::testing::Values(GlyphCase{InputSource::Keyboard, "", "spr_vk_F"}, GlyphCase{InputSource::Mouse, "ps5", "spr_vk_F"},
                      GlyphCase{InputSource::None, "", "spr_vk_F"}, GlyphCase{InputSource::Undefined, "", "spr_vk_F"},
                      GlyphCase{InputSource::Touch, "", "spr_gp_face2_xbox"},
                      GlyphCase{InputSource::Gamepad, "ps5", "spr_gp_face2_ps"},
                      GlyphCase{InputSource::Gamepad, "ps4", "spr_gp_face2_ps"},
                      GlyphCase{InputSource::Gamepad, "psx", "spr_gp_face2_ps"},
                      GlyphCase{InputSource::Gamepad, "xbox one", "spr_gp_face2_xbox"},
                      GlyphCase{InputSource::Gamepad, "xbox 360", "spr_gp_face2_xbox"},
                      GlyphCase{InputSource::Gamepad, "switch", "spr_gp_face2_switch"},
                      GlyphCase{InputSource::Gamepad, "steam deck", "spr_vk_F"}));

}  // namespace
