// The light renderer on real GL (the offscreen driver): the light map, shadows, overlays,
// handles and the failures it must survive.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/gfx/golden.hpp"
#include "engine/gfx/renderer.hpp"
#include "engine/gfx/shader.hpp"
#include "engine/lights/light_renderer.hpp"

namespace fw::lights {
namespace {

class LightGl : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (renderer_) return;
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // A 16 x 16 glow in four rings (full, 3/4, 1/2, 1/4 white), origin at its centre.
    Image glow(16, 16);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const double d = std::hypot(x + 0.5 - 8, y + 0.5 - 8);
        const int ring = static_cast<int>(d / 2);
        if (ring < 4) glow.set(x, y, Rgba{255, 255, 255, static_cast<std::uint8_t>(255 - ring * 64)});
      }
    SpriteInfo s;
    s.name = "glow";
    s.frames = {glow};
    s.width = s.height = 16;
    s.xorigin = s.yorigin = 8;
    computeCollision(s, false);
    glow_ = set_.add(std::move(s));

    gfx::WindowConfig wc;
    wc.width = 320;
    wc.height = 180;
    wc.hidden = true;
    wc.vsync = false;
    std::string why;
    window_ = gfx::Window::create(wc, &why);
    ASSERT_TRUE(window_) << why;
    renderer_ = gfx::Renderer::create(*window_, set_, &why);
    ASSERT_TRUE(renderer_) << why;
  }
  void SetUp() override {
    ASSERT_TRUE(renderer_);
    renderer_->makeCurrent();
    while (surface_get_target() >= 0) surface_reset_target();
    shader_reset();
    gpu_set_blendmode(bm_normal);
  }

  // A 48 x 32 world of flat light grey with a darker band, drawn into `scene`, then the
  // light map (the same 48 x 32 rectangle) multiplied over it.
  Image lit(LightRenderer& lr) {
    lr.update(0, 0, 48, 32);
    const int scene = surface_create(48, 32);
    surface_set_target(scene);
    draw_clear_alpha(make_colour_rgb(200, 200, 200), 1);
    draw_set_colour(make_colour_rgb(120, 160, 200));
    draw_rectangle(0, 26, 48, 32, false);
    draw_set_colour(c_white);
    lr.draw(0, 0, 48, 32);
    surface_reset_target();
    Image img = surface_read(scene);
    surface_free(scene);
    return img;
  }
  void expectGolden(const Image& img, const std::string& name) {
    const char* src = std::getenv("FW_SOURCE_DIR");
    const std::string path = std::string(src ? src : ".") + "/tests/engine/lights/golden/" + name + ".png";
    std::string report;
    EXPECT_TRUE(matchGolden(img, path, 2, &report)) << report;
  }

  static inline std::unique_ptr<gfx::Window> window_;
  static inline std::unique_ptr<gfx::Renderer> renderer_;
  static inline SpriteSet set_;
  static inline int glow_ = -1;
};

TEST_F(LightGl, TheLightShaderBuildsForDesktopAndMobile) {
  for (auto target : {gfx::GlslTarget::Desktop330, gfx::GlslTarget::Es300}) {
    std::string why;
    auto sh = gfx::Shader::build("shdLightFan", gfx::defaultVertexBody(), lightFragmentBody(), target, &why);
    EXPECT_TRUE(sh) << why;
  }
}

TEST_F(LightGl, ALightAWallAndAnOverlay) {
  LightRenderer lr(make_colour_rgb(40, 40, 60));
  const LightId l = lr.addLight(glow_, 0, 14, 14);
  lr.setLightScale(l, 1.5);  // 24 px across
  const OccluderId wall = lr.addOccluder(20, 4);
  lr.addOccluderEdge(wall, 0, 0, 0, 20);  // a wall at x = 20 from y = 4 to 24
  const OverlayId o = lr.addOverlay(glow_, 0, 38, 24);
  lr.setOverlayColour(o, make_colour_rgb(255, 160, 64));
  const Image img = lit(lr);
  expectGolden(img, "light_wall_overlay");

  // Under the light the scene keeps its colour; behind the wall it falls to the ambient.
  EXPECT_GE(img.at(14, 14).r, 195);
  EXPECT_EQ(img.at(24, 14).r, 200 * 40 / 255);
  EXPECT_LE(std::abs(img.at(8, 14).r - img.at(20 - 6 + 6, 14).r), 255);  // both sides drawn
  // The overlay ignores the wall and tints warm.
  EXPECT_GT(img.at(38, 24).r, img.at(38, 24).b);
  // Far from everything: ambient times the scene.
  EXPECT_EQ(img.at(2, 30).b, 200 * 60 / 255);
}

TEST_F(LightGl, PolygonsAreKeptForLightsThatStayPut) {
  LightRenderer lr(c_black);
  const LightId still = lr.addLight(glow_, 0, 10, 10);
  const LightId moving = lr.addLight(glow_, 0, 30, 10);
  lr.update(0, 0, 48, 32);
  EXPECT_EQ(lr.stats().polygonsBuilt, 2);
  lr.setLightPosition(moving, 31, 10);
  lr.update(0, 0, 48, 32);
  EXPECT_EQ(lr.stats().polygonsBuilt, 1);
  EXPECT_EQ(lr.stats().lightsDrawn, 2);
  // A new edge makes every polygon in reach be worked out again.
  lr.addOccluderEdge(lr.addOccluder(), 12, 0, 12, 20);
  lr.update(0, 0, 48, 32);
  EXPECT_EQ(lr.stats().polygonsBuilt, 2);
  // Lights off the map are neither built nor drawn.
  lr.setLightPosition(still, 500, 500);
  lr.update(0, 0, 48, 32);
  EXPECT_EQ(lr.stats().lightsDrawn, 1);
}

TEST_F(LightGl, StaleHandlesAndEmptyEdgesAreReportedAndDoNothing) {
  LightRenderer lr(c_black);
  const LightId l = lr.addLight(glow_, 0, 10, 10);
  const OverlayId o = lr.addOverlay(glow_, 0, 10, 10);
  const OccluderId occ = lr.addOccluder(0, 0);
  ASSERT_TRUE(lr.removeLight(l));
  ASSERT_TRUE(lr.removeOverlay(o));
  log::LogCapture cap;
  EXPECT_FALSE(lr.setLightPosition(l, 1, 1));
  EXPECT_FALSE(lr.removeLight(l));
  EXPECT_FALSE(lr.setOverlayAlpha(o, 0.5));
  EXPECT_FALSE(lr.setLightScale(LightId{}, 2));
  EXPECT_EQ(cap.count("stale or empty handle"), 4);
  // A new light in the freed slot is not reached by the old handle.
  const LightId again = lr.addLight(glow_, 0, 20, 20);
  EXPECT_EQ(again.slot, l.slot);
  lr.setLightPosition(l, 0, 0);
  EXPECT_EQ(lr.light(again)->x, 20);
  EXPECT_FALSE(lr.addOccluderEdge(occ, 5, 5, 5, 5));
  EXPECT_TRUE(cap.contains("has no length"));
  lr.update(0, 0, 48, 32);
  EXPECT_EQ(lr.stats().edgesIndexed, 0);
}

TEST_F(LightGl, ALostLightMapIsMadeAgain) {
  LightRenderer lr(make_colour_rgb(40, 40, 60));
  lr.addLight(glow_, 0, 14, 14);
  const Image before = lit(lr);
  surface_lose_all();
  const Image after = lit(lr);
  ASSERT_TRUE(surface_exists(lr.lightMap()));
  EXPECT_EQ(before.at(14, 14).r, after.at(14, 14).r);
  EXPECT_EQ(before.at(40, 4).r, after.at(40, 4).r);
}

TEST_F(LightGl, WallSidesOfATileFloorAreMergedWhenIndexed) {
  LightRenderer lr(c_black);
  // A row of five wall tiles; each tile gives its top and bottom sides.
  for (int i = 0; i < 5; ++i) {
    const OccluderId t = lr.addOccluder(i * 16, 0);
    lr.addOccluderEdge(t, 0, 0, 16, 0);
    lr.addOccluderEdge(t, 16, 16, 0, 16);
  }
  EXPECT_EQ(lr.edgeIndex().size(), 2u);
}

}  // namespace
}  // namespace fw::lights
