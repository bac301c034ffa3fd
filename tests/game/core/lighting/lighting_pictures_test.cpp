// The lighting drawn on real GL (offscreen): the town's tint and halo over a known floor at
// three times of day, and silhouettes behind and in front of a prop. Small golden pictures.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "engine/gfx/draw.hpp"
#include "engine/gfx/golden.hpp"
#include "engine/gfx/renderer.hpp"
#include "engine/gfx/shader.hpp"
#include "engine/sprites/sprite_set.hpp"
#include "game/core/entity/town_player.hpp"
#include "game/core/globals.hpp"
#include "game/core/lighting/light_entities.hpp"
#include "game/core/lighting/obj_lighting.hpp"
#include "game/core/lighting/silhouettes.hpp"
#include "tests/support/game_sprites.hpp"
#include "tests/support/game_world.hpp"
#include "tests/support/hidden_renderer.hpp"

using namespace fw::game;
using fw::make_colour_rgb;

namespace {

constexpr int kW = 96, kH = 64;

class LightingPictures : public fw::test::GameWorld {
 protected:
  static void SetUpTestSuite() {
    if (renderer_) return;
    fw::test::loadGameSprites();
    fw::test::openHiddenRenderer(window_, renderer_, fw::sprites());
  }
  void SetUp() override {
    GameWorld::SetUp();
    ASSERT_TRUE(renderer_);
    fw::test::loadGameSprites();  // the registry again, as GameWorld reset it
    renderer_->makeCurrent();
    renderer_->setApplicationSurfaceSize(kW, kH);
    rt.addRoom(fw::test::testRoom("room_neighborhood", kW, kH));
    ASSERT_TRUE(rt.start(room("room_neighborhood")));
    rt.drawSelfHook = [](fw::Instance& in) {
      fw::draw_sprite_ext(in.sprite_index, in.image_index, in.x, in.y, in.image_xscale, in.image_yscale,
                          in.image_angle, in.image_blend, in.image_alpha);
    };
    coreGlobal.vorn_cam = rt.camera_create();
    *rt.camera(coreGlobal.vorn_cam) = fw::Camera{0, 0, kW, kH, 0};
  }
  void TearDown() override {
    coreGlobal.vorn_cam = -1;
    GameWorld::TearDown();
  }

  // One frame drawn as the game draws it: into the application surface through the view,
  // the floor first (a two-tone checker), then the room's draw pass.
  fw::Image frame() {
    renderer_->beginFrame();
    fw::camera_apply(fw::ViewCamera{0, 0, kW, kH, 0});
    for (int y = 0; y < kH; y += 8)
      for (int x = 0; x < kW; x += 8) {
        fw::draw_set_colour(((x + y) / 8) % 2 ? make_colour_rgb(180, 150, 110) : make_colour_rgb(120, 170, 110));
        fw::draw_rectangle(x, y, x + 8, y + 8, false);
      }
    fw::draw_set_colour(fw::c_white);
    rt.runDraw();
    renderer_->flush();
    fw::Image img = renderer_->readSurface(renderer_->applicationSurface());
    while (fw::surface_get_target() >= 0) fw::surface_reset_target();
    return img;
  }
  void expectGolden(const fw::Image& img, const std::string& name) {
    const char* src = std::getenv("FW_SOURCE_DIR");
    const std::string path = std::string(src ? src : ".") + "/tests/game/core/lighting/golden/" + name + ".png";
    std::string report;
    EXPECT_TRUE(fw::matchGolden(img, path, 2, &report)) << report;
  }

  static inline std::unique_ptr<fw::gfx::Window> window_;
  static inline std::unique_ptr<fw::gfx::Renderer> renderer_;
};

TEST_F(LightingPictures, TheShadersBuildForDesktopAndMobile) {
  for (const char* body : {silhouetteFragmentBody(), solidColourFragmentBody(), silhouetteRingFragmentBody()})
    for (auto target : {fw::gfx::GlslTarget::Desktop330, fw::gfx::GlslTarget::Es300}) {
      std::string why;
      EXPECT_TRUE(fw::gfx::Shader::build("s", fw::gfx::defaultVertexBody(), body, target, &why)) << why;
    }
}

struct TintCase {
  const char* name;
  double t;
};

class TownTint : public LightingPictures, public ::testing::WithParamInterface<TintCase> {};

TEST_P(TownTint, OverAKnownFloorWithTheHaloAndALamp) {
  coreGlobal.GameTime = GetParam().t;
  auto* light = rt.create<obj_lighting>(0, 0);
  rt.create<obj_lighting_lamp>(20, 20);
  fw::Instance* player = rt.find(rt.instance_create_layer(60, 40, "Instances", fw::objects().find("obj_player")));
  ASSERT_NE(player, nullptr);
  player->visible = false;  // the picture is of the light, not of the player's walk frame
  light->updateLight(coreGlobal.GameTime);
  rt.setClockMillis([] { return 0.0; });  // the halo's pulse at its rest size
  expectGolden(frame(), std::string("town_") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Times, TownTint,
                         ::testing::Values(TintCase{"0600", 21600}, TintCase{"1900", 68400},
                                           TintCase{"2000", 72000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LightingPictures, ASilhouetteShowsBehindAPropAndNoneInFrontOfIt) {
  rt.create<objSilhouetteManager>(0, 0);
  auto* lamp = rt.create<obj_highLamp>(40, 60);
  fw::Instance* occludee = rt.find(rt.instance_create_layer(46, 44, "Instances", objOccludee::objectIndex()));
  occludee->sprite_index = fw::assets().findQuiet(fw::AssetKind::Sprite, "spr_player_idle");
  ASSERT_GE(occludee->sprite_index, 0);
  // Behind: drawn before the lamp.
  occludee->depth = 10;
  lamp->depth = 0;
  const fw::Image behind = frame();
  expectGolden(behind, "silhouette_behind");
  // In front: drawn after it; the picture is the plain drawing, as without a manager.
  occludee->depth = -10;
  const fw::Image front = frame();
  rt.destroyObject(objSilhouetteManager::objectIndex());
  const fw::Image plain = frame();
  EXPECT_TRUE(front == plain);
  // Behind the lamp's pole some pixels take the silhouette's colour, and a pale ring (which
  // neither the floor, the lamp nor the player has) shows where it ends, so that it reads on
  // the pole's dark paint as well.
  int violet = 0, pale = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const fw::Rgba p = behind.at(x, y);
      if (p.r < 110 && p.b > p.r + 15 && p.b > p.g + 15) ++violet;
      if (p.r > 190 && p.g > 195 && p.b > 225 && p.b > p.r + 10) ++pale;
    }
  EXPECT_GT(violet, 3);
  EXPECT_GT(pale, 6);
}

}  // namespace
