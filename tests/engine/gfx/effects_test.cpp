// The built-in effects, blend modes, and stretched and tiled drawing, against golden images
// and a few exact pixels that say what the goldens mean.
#include "gfx_fixture.hpp"

namespace fw::testing {
namespace {

using EffectsTest = GfxTest;

constexpr Rgba kYellow{244, 182, 64, 255};

TEST_F(EffectsTest, OutlineReachesPastTheSpritesOwnEdges) {
  const int s = target(40, 12, make_colour_rgb(40, 30, 50));
  draw_sprite(spr_.blob, 0, 6, 6);
  shader_set_outline(1, make_colour_rgb(244, 182, 64), 1);
  draw_sprite(spr_.blob, 0, 18, 6);
  shader_set_outline(2, c_red, 0.5);
  draw_sprite(spr_.blob, 0, 31, 6);
  shader_reset();
  const Image img = finish(s);
  // The blob's frame spans x 15..20 at the second copy; its outline lies outside that.
  EXPECT_EQ(px(img, 14, 6), kYellow);
  EXPECT_EQ(px(img, 21, 6), kYellow);
  EXPECT_EQ(px(img, 18, 2), kYellow);
  EXPECT_EQ(px(img, 18, 6), (Rgba{40, 20, 30, 255}));  // the sprite itself is untouched
  EXPECT_EQ(px(img, 13, 6), (Rgba{40, 30, 50, 255}));  // thickness 1 stops at one pixel
  // Half-alpha red two pixels out from the third copy.
  EXPECT_NEAR(px(img, 26, 6).r, (255 + 40) / 2, 2);
  expectGolden(img, "outline");
}

TEST_F(EffectsTest, OutlineThicknessZeroIsThePlainSprite) {
  const int a = target(8, 8);
  draw_sprite(spr_.blob, 0, 4, 4);
  const Image plain = finish(a);
  const int b = target(8, 8);
  shader_set_outline(0, c_red, 1);
  draw_sprite(spr_.blob, 0, 4, 4);
  shader_reset();
  EXPECT_EQ(finish(b), plain);
}

TEST_F(EffectsTest, SolidAndFlash) {
  const int s = target(16, 8);
  shader_set_solid(c_blue, 1);
  draw_sprite(spr_.blob, 0, 4, 4);
  shader_set_flash(c_white, 0.5);
  draw_sprite(spr_.tile, 0, 10, 0);
  shader_reset();
  const Image img = finish(s);
  EXPECT_EQ(px(img, 4, 4), (Rgba{0, 0, 255, 255}));  // even the dark centre pixel
  EXPECT_EQ(px(img, 1, 0), (Rgba{0, 0, 0, 255}));    // transparent stays transparent
  EXPECT_NEAR(px(img, 10, 0).r, 255, 1);             // red mixed halfway to white
  EXPECT_NEAR(px(img, 10, 0).g, 128, 1);
}

TEST_F(EffectsTest, BlendModes) {
  // Each mode draws 50%-alpha orange over a grey ground.
  const int s = target(50, 10, make_colour_rgb(100, 100, 100));
  const int modes[5] = {bm_normal, bm_add, bm_max, bm_subtract, bm_multiply};
  draw_set_colour(make_colour_rgb(240, 120, 40));
  draw_set_alpha(0.5);
  for (int i = 0; i < 5; ++i) {
    gpu_set_blendmode(modes[i]);
    draw_rectangle(i * 10, 0, i * 10 + 10, 10, false);
  }
  gpu_set_blendmode(bm_normal);
  draw_set_alpha(1);
  // Separate alpha factors: colour replaced, target alpha kept.
  gpu_set_blendmode_ext_sepalpha(bm_one, bm_zero, bm_zero, bm_one);
  draw_set_colour(c_white);
  draw_rectangle(45, 5, 50, 10, false);
  gpu_set_blendmode(bm_normal);
  const Image img = finish(s);
  EXPECT_NEAR(px(img, 5, 5).r, 170, 1);   // normal: 100 + (240 - 100) / 2
  EXPECT_NEAR(px(img, 15, 5).r, 220, 1);  // add: 100 + 120
  EXPECT_NEAR(px(img, 35, 5).r, 0, 1);    // subtract: 100 - 120, clamped
  EXPECT_NEAR(px(img, 35, 5).b, 80, 1);   // 100 - 20
  EXPECT_EQ(px(img, 47, 7), (Rgba{255, 255, 255, 255}));
  expectGolden(img, "blend");
}

TEST_F(EffectsTest, StretchedNineSliceAndTiled) {
  const int s = target(48, 24);
  draw_sprite_stretched(spr_.nine, 0, 1, 1, 14, 10);  // corners stay 2x2
  draw_sprite_stretched(spr_.tile, 0, 17, 1, 8, 12);  // a plain sprite scales
  draw_sprite_stretched(spr_.nine, 0, 27, 1, 3, 3);   // smaller than its borders: corners shrink
  const Image img = finish(s);
  EXPECT_EQ(px(img, 2, 2), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(px(img, 3, 3), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(px(img, 8, 1), (Rgba{0, 255, 0, 255}));   // top edge, stretched
  EXPECT_EQ(px(img, 14, 10), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(px(img, 12, 6), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(px(img, 20, 6), (Rgba{255, 0, 0, 255}));  // tile's red quarter is 4x6 now
  EXPECT_EQ(px(img, 21, 7), (Rgba{0, 0, 255, 255}));
  expectGolden(img, "stretched");

  // Tiling covers the whole target with the copy at (1, 2) on the grid.
  const int t = target(10, 9);
  draw_sprite_tiled(spr_.tile, 0, 1, 2);
  const Image tiled = finish(t);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 10; ++x) {
      const int lx = ((x - 1) % 4 + 4) % 4, ly = ((y - 2) % 4 + 4) % 4;
      const Rgba want = (lx == 3 && ly == 3) ? Rgba{255, 255, 255, 255}
                        : (lx < 2 && ly < 2) ? Rgba{255, 0, 0, 255}
                                             : Rgba{0, 0, 255, 255};
      ASSERT_EQ(px(tiled, x, y), want) << x << "," << y;
    }
  expectGolden(tiled, "tiled");
}

TEST_F(EffectsTest, TiledScaledFollowsTheView) {
  const int t = target(16, 16);
  camera_apply({100, 100, 8, 8, 0});  // the surface shows world 100..108 at twice the size
  draw_sprite_tiled_ext(spr_.tile, 0, 0, 0, 0.5, 0.5, c_white, 1);
  const Image img = finish(t);
  // World tiles are 2x2 from 0; world 100 starts a tile (red quarter is 1x1 world = 2x2 pixels).
  EXPECT_EQ(px(img, 0, 0), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(px(img, 2, 0), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(px(img, 4, 4), (Rgba{255, 0, 0, 255}));
}

}  // namespace
}  // namespace fw::testing
