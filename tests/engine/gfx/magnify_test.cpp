// Magnified sprites keep their frames at the source's size and are drawn k times larger. Each
// case draws the same art twice, once enlarged at load and once magnified, and wants the very
// same bytes: whole frames, parts, stretched, tiled and trimmed draws, at whole and odd
// positions and scales.
#include "engine/sprites/image.hpp"
#include "gfx_fixture.hpp"

namespace fw::testing {
namespace {

constexpr int kScale = 4;

// 72 x 40 texels: clear, with a patterned block and a lone pixel, so that the big frame is
// also trimmed when drawn.
Image art() {
  Image a(72, 40);
  for (int y = 8; y < 30; ++y)
    for (int x = 10; x < 40; ++x)
      a.set(x, y, Rgba{static_cast<std::uint8_t>(x * 6), static_cast<std::uint8_t>(y * 8),
                       static_cast<std::uint8_t>((x + y) % 3 * 100), static_cast<std::uint8_t>(x % 5 ? 255 : 128)});
  a.set(60, 4, Rgba{255, 255, 255, 255});
  return a;
}

// The same picture as an enlarged sprite and as a magnified one.
std::pair<int, int> pair(SpriteSet& set) {
  if (const int a = set.findQuiet("enlarged"), b = set.findQuiet("magnified"); a >= 0 && b >= 0) return {a, b};
  SpriteInfo big;
  big.name = "enlarged";
  big.frames = {art().upscaled(kScale)};
  big.xorigin = 100;
  big.yorigin = 60;
  computeCollision(big, false);
  SpriteInfo small = big;
  small.name = "magnified";
  small.texelScale = kScale;
  small.frames = {art()};
  small.trims.clear();
  computeCollision(small, false);
  const int a = set.add(std::move(big));
  const int b = set.add(std::move(small));
  return {a, b};
}

struct Case {
  const char* name;
  int kind;  // 0 whole, 1 part, 2 stretched, 3 tiled
  double x, y, scale;
};

class Magnify : public GfxTest, public ::testing::WithParamInterface<Case> {
 protected:
  Image draw(int sprite, const Case& c) {
    const int s = target(200, 140, make_colour_rgb(20, 40, 60));
    switch (c.kind) {
      case 0: draw_sprite_ext(sprite, 0, c.x, c.y, c.scale, c.scale, 0, c_white, 1); break;
      case 1: draw_sprite_part_ext(sprite, 0, 37, 30, 85, 58, c.x, c.y, c.scale, c.scale, c_white, 1); break;
      case 2: draw_sprite_stretched(sprite, 0, c.x, c.y, 288 * c.scale, 100 * c.scale); break;
      default: draw_sprite_tiled_ext(sprite, 0, c.x, c.y, c.scale, c.scale, c_white, 1); break;
    }
    return finish(s);
  }
};

TEST_P(Magnify, DrawsAsTheEnlargedFrame) {
  const Case& c = GetParam();
  const auto [enlarged, magnified] = pair(set_);
  const Image a = draw(enlarged, c), b = draw(magnified, c);
  int differ = 0, lit = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      if (!(a.at(x, y) == b.at(x, y))) ++differ;
      if (!(a.at(x, y) == Rgba{20, 40, 60, 255})) ++lit;
    }
  EXPECT_EQ(differ, 0) << "pixels that differ";
  EXPECT_GT(lit, 100) << "the case shows the picture";
}

INSTANTIATE_TEST_SUITE_P(Draws, Magnify,
                         ::testing::Values(Case{"whole", 0, 100, 60, 1}, Case{"odd_place", 0, 97.3, 58.6, 1},
                                           Case{"halved", 0, 100.5, 70.25, 0.5}, Case{"part", 1, 3, 2, 1},
                                           Case{"part_scaled", 1, 10.5, 4.25, 1.5}, Case{"stretched", 2, 2, 3, 0.6},
                                           Case{"tiled", 3, 5, 7, 0.5}),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

TEST(MagnifiedSprite, FactsAreInSpritePixelsAndTrimsInTexels) {
  SpriteSet set;
  const auto [enlarged, magnified] = pair(set);
  const SpriteInfo& a = *set.get(enlarged);
  const SpriteInfo& b = *set.get(magnified);
  EXPECT_EQ(b.width, a.width);
  EXPECT_EQ(b.height, a.height);
  EXPECT_EQ(b.bbox, a.bbox);
  EXPECT_EQ(b.frames[0].width(), 72);
  EXPECT_EQ(b.frames[0].byteSize() * kScale * kScale, a.frames[0].byteSize());
  // The trims are in each frame's own texels: the enlarged frame's box is four times the other.
  EXPECT_EQ(b.trims[0], (PixelBox{10, 4, 60, 29}));
  EXPECT_EQ(a.trims[0], (PixelBox{40, 16, 243, 119}));
}

}  // namespace
}  // namespace fw::testing
