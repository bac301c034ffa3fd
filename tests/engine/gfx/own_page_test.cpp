// Large frames on pages of their own: each case draws a full-screen-sized sprite with the
// frame on its own page and again with it packed among the others, and wants the very same
// bytes; the page is made only when the frame is first drawn.
#include "gfx_fixture.hpp"

namespace fw::testing {
namespace {

// 600 x 500 (above the own-page limit): a ramp of colours with a clear band across the
// middle, a half-clear border one texel wide, and a second, small frame that stays shared.
int largeSprite(SpriteSet& set) {
  if (const int found = set.findQuiet("large"); found >= 0) return found;
  Image a(600, 500);
  for (int y = 0; y < 500; ++y)
    for (int x = 0; x < 600; ++x) {
      if (y >= 240 && y < 260) continue;
      const bool edge = x == 0 || y == 0 || x == 599 || y == 499;
      a.set(x, y, Rgba{static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 5),
                       static_cast<std::uint8_t>((x ^ y) & 0xff), static_cast<std::uint8_t>(edge ? 120 : 255)});
    }
  SpriteInfo s;
  s.name = "large";
  s.frames = {a, Image(8, 8, Rgba{10, 200, 30, 255})};
  s.xorigin = 300;
  s.yorigin = 250;
  computeCollision(s, false);
  return set.add(std::move(s));
}

struct OwnPageCase {
  const char* name;
  double x, y, xscale, yscale, angle;
  bool linear;
  double alpha;
  bool part = false;
};

class OwnPageTest : public GfxTest, public ::testing::WithParamInterface<OwnPageCase> {
 protected:
  Image draw(const OwnPageCase& c, bool own) {
    const int sprite = largeSprite(set_);
    r().setOwnPages(own);
    const int s = target(160, 120, make_colour_rgb(30, 60, 90));
    gpu_set_texfilter(c.linear);
    if (c.part) draw_sprite_part_ext(sprite, 0, 280, 230, 60, 40, c.x, c.y, c.xscale, c.yscale, c_white, c.alpha);
    else draw_sprite_ext(sprite, 0, c.x, c.y, c.xscale, c.yscale, c.angle, make_colour_rgb(255, 230, 200), c.alpha);
    draw_sprite(sprite, 1, 4, 4);
    r().flush();
    gpu_set_texfilter(false);
    const Image out = finish(s);
    r().setOwnPages(true);
    return out;
  }
};

TEST_P(OwnPageTest, SamePictureAsFromASharedPage) {
  const Image own = draw(GetParam(), true);
  const Image shared = draw(GetParam(), false);
  ASSERT_EQ(own.width(), shared.width());
  int differ = 0;
  for (int y = 0; y < own.height(); ++y)
    for (int x = 0; x < own.width(); ++x)
      if (!(own.at(x, y) == shared.at(x, y))) ++differ;
  EXPECT_EQ(differ, 0) << "pixels that differ";
}

INSTANTIATE_TEST_SUITE_P(
    Draws, OwnPageTest,
    ::testing::Values(OwnPageCase{"whole_pixels", 80, 60, 1, 1, 0, false, 1},
                      OwnPageCase{"at_a_corner", 380, 310, 1, 1, 0, false, 0.6},
                      OwnPageCase{"half_pixels", 80.5, 60.5, 1, 1, 0, false, 1},
                      OwnPageCase{"scaled_down", 80.3, 60.7, 0.25, 0.2, 0, false, 1},
                      OwnPageCase{"turned", 80.3, 60.6, 0.3, 0.3, 33, false, 1},
                      OwnPageCase{"linear_filter", 80.45, 60.55, 0.27, 0.31, 12, true, 1},
                      OwnPageCase{"linear_edge", 370.45, 300.55, 1.3, 1.3, 0, true, 1},
                      OwnPageCase{"part", 50.5, 40.25, 1.5, 1.5, 0, false, 1, true},
                      OwnPageCase{"part_linear", 50.5, 40.25, 1.7, 1.3, 0, true, 0.8, true}),
    [](const ::testing::TestParamInfo<OwnPageCase>& i) { return std::string(i.param.name); });

TEST_F(OwnPageTest, TheLargeFramesPageIsMadeWhenFirstDrawn) {
  const int sprite = largeSprite(set_);
  r().setOwnPages(true);
  const TextureRef small = r().spriteFrame(sprite, 1);  // packs the atlas again
  const gfx::Atlas& atlas = r().atlas();
  const int page = atlas.frame(sprite, 0)->page;
  ASSERT_TRUE(atlas.ownPage(page));
  EXPECT_FALSE(atlas.ownPage(atlas.frame(sprite, 1)->page));
  EXPECT_GE(small.texture, 0);
  EXPECT_EQ(r().atlasPageTexture(page), -1);
  const TextureRef big = r().spriteFrame(sprite, 0);
  EXPECT_GE(r().atlasPageTexture(page), 0);
  EXPECT_EQ(big.texture, r().atlasPageTexture(page));
  EXPECT_EQ(r().textureWidth(big.texture), 602);
  EXPECT_EQ(r().textureHeight(big.texture), 502);
}

}  // namespace
}  // namespace fw::testing
