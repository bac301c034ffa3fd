// The tutorial cards' confirm pill shows the Interact glyph of the interface's one table: a
// PlayStation pad its own button, not the Xbox one.
#include <gtest/gtest.h>

#include "engine/input/devices.hpp"
#include "engine/input/verbs.hpp"
#include "engine/runtime/assets.hpp"
#include "game/story/guide/obj_quest_guide.hpp"
#include "game/ui/ui_globals.hpp"
#include "tests/support/game_world.hpp"

namespace g = fw::game;

namespace {

class GuideGlyph : public fw::test::GameWorld {};

TEST_F(GuideGlyph, TheConfirmPillShowsThePadFamilysButton) {
  fw::assets().reset();
  for (const char* n : {"spr_vk_F", "spr_gp_face2_ps", "spr_gp_face2_xbox", "spr_gp_face2_switch"})
    fw::assets().add(fw::AssetKind::Sprite, n);
  fw::input::Devices devices;
  fw::input::Verbs verbs{devices};
  fw::input::Verbs::setCurrent(&verbs);
  const auto sprite = [](const char* n) { return fw::assets().findQuiet(fw::AssetKind::Sprite, n); };
  devices.padConnect(0, "ps4");
  devices.beginFrame();
  devices.padButton(0, 0, true);
  verbs.update();
  g::uiGlobal.input_source = g::InputSource::Gamepad;
  EXPECT_EQ(g::interactGlyphSprite(), sprite("spr_gp_face2_ps"));
  g::uiGlobal.input_source = g::InputSource::Touch;
  EXPECT_EQ(g::interactGlyphSprite(), sprite("spr_gp_face2_xbox"));
  g::uiGlobal.input_source = g::InputSource::Keyboard;
  EXPECT_EQ(g::interactGlyphSprite(), sprite("spr_vk_F"));
  fw::input::Verbs::setCurrent(nullptr);
}

}  // namespace
