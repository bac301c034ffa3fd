// Trimmed quads: a large, mostly clear sprite is drawn as the quad around its visible pixels.
// Each case draws the same scene with trimming on and off and wants the very same bytes; the
// fragment counts show that trimming happened exactly where the target cannot tell.
#include <epoxy/gl.h>

#include "engine/gfx/builtin_shaders.hpp"
#include "gfx_fixture.hpp"

namespace fw::testing {
namespace {

// 96 x 72 of clear texels, with a disc of solid and half-clear pixels, a one-alpha speck far
// from it and a red bar on the left edge of the second frame (a box reaching the frame's side).
int clearingSprite(SpriteSet& set) {
  if (const int found = set.findQuiet("clearing"); found >= 0) return found;
  Image a(96, 72), b(96, 72);
  for (int y = 0; y < 72; ++y)
    for (int x = 0; x < 96; ++x) {
      const double dx = x + 0.5 - 50, dy = y + 0.5 - 40, d = dx * dx + dy * dy;
      if (d <= 64) a.set(x, y, Rgba{static_cast<std::uint8_t>(40 + x * 2), 200, static_cast<std::uint8_t>(y * 3), 255});
      else if (d <= 100) a.set(x, y, Rgba{250, 120, 30, 110});
    }
  a.set(70, 20, Rgba{255, 255, 255, 1});
  for (int y = 10; y < 30; ++y) b.set(0, y, Rgba{255, 0, 0, 255});
  SpriteInfo s;
  s.name = "clearing";
  s.frames = {a, b};
  s.xorigin = 48;
  s.yorigin = 36;
  computeCollision(s, false);
  return set.add(std::move(s));
}

struct TrimCase {
  const char* name;
  double x, y, xscale, yscale, angle;
  int blend;          // a BlendMode, or -1 for (one, one) factors
  bool linear;
  int shader;
  double alpha;
  bool fewer;         // trimming should leave fragments out
  bool tiled = false;
  int frame = 0;
  bool stretched = false;
};

class TrimTest : public GfxTest, public ::testing::WithParamInterface<TrimCase> {
 protected:
  // Draws the case over a ground of stripes; answers the picture and the fragments drawn.
  Image draw(const TrimCase& c, bool trimmed, GLuint64& fragments) {
    r().setTrimming(trimmed);
    const int sprite = clearingSprite(set_);
    const int s = target(160, 120, make_colour_rgb(30, 60, 90), 0.75);
    for (int i = 0; i < 160; i += 8) {
      draw_set_colour(make_colour_rgb(static_cast<std::uint8_t>(i), 90, 160));
      draw_rectangle(i, 0, i + 3, 120, false);
    }
    draw_set_colour(c_white);
    r().flush();
    if (c.blend >= 0) gpu_set_blendmode(c.blend);
    else gpu_set_blendmode_ext(bm_one, bm_one);
    gpu_set_texfilter(c.linear);
    shader_set(c.shader);
    GLuint q = 0;
    glGenQueries(1, &q);
    glBeginQuery(GL_SAMPLES_PASSED, q);
    if (c.stretched) draw_sprite_stretched_ext(sprite, c.frame, c.x, c.y, 96 * c.xscale, 72 * c.yscale, c_white, c.alpha);
    else if (c.tiled) draw_sprite_tiled_ext(sprite, c.frame, c.x, c.y, c.xscale, c.yscale, c_white, c.alpha);
    else draw_sprite_ext(sprite, c.frame, c.x, c.y, c.xscale, c.yscale, c.angle, make_colour_rgb(255, 230, 200), c.alpha);
    r().flush();
    glEndQuery(GL_SAMPLES_PASSED);
    glGetQueryObjectui64v(q, GL_QUERY_RESULT, &fragments);
    glDeleteQueries(1, &q);
    shader_reset();
    gpu_set_blendmode(bm_normal);
    gpu_set_texfilter(false);
    r().setTrimming(true);
    return finish(s);
  }
};

TEST_P(TrimTest, SamePictureWithFewerFragmentsWhereAllowed) {
  const TrimCase& c = GetParam();
  GLuint64 trimmedCount = 0, wholeCount = 0;
  const Image trimmed = draw(c, true, trimmedCount);
  const Image whole = draw(c, false, wholeCount);
  ASSERT_EQ(trimmed.width(), whole.width());
  int differ = 0;
  for (int y = 0; y < whole.height(); ++y)
    for (int x = 0; x < whole.width(); ++x)
      if (!(trimmed.at(x, y) == whole.at(x, y))) ++differ;
  EXPECT_EQ(differ, 0) << "pixels that differ";
  EXPECT_GT(wholeCount, 0u);
  if (c.fewer) EXPECT_LT(trimmedCount * 2, wholeCount);
  else EXPECT_EQ(trimmedCount, wholeCount);
}

INSTANTIATE_TEST_SUITE_P(
    Draws, TrimTest,
    ::testing::Values(
        TrimCase{"whole_pixels", 80, 60, 1, 1, 0, bm_normal, false, kShaderDefault, 1, true},
        TrimCase{"half_pixels", 80.5, 60.5, 1, 1, 0, bm_normal, false, kShaderDefault, 1, true},
        TrimCase{"odd_fractions", 79.37, 61.81, 1, 1, 0, bm_normal, false, kShaderDefault, 0.6, true},
        TrimCase{"scaled_up", 70.25, 50.75, 1.5, 1.5, 0, bm_normal, false, kShaderDefault, 1, true},
        TrimCase{"scaled_down", 80.5, 60, 0.37, 0.41, 0, bm_normal, false, kShaderDefault, 1, true},
        TrimCase{"mirrored", 80.5, 60.25, -1, 1, 0, bm_normal, false, kShaderDefault, 1, true},
        TrimCase{"flipped", 80, 60.5, 1, -1.25, 0, bm_normal, false, kShaderDefault, 1, true},
        TrimCase{"turned", 80.3, 60.6, 1.2, 1.2, 33, bm_normal, false, kShaderDefault, 1, true},
        TrimCase{"linear_filter", 80.45, 60.55, 1.3, 1.3, 12, bm_normal, true, kShaderDefault, 1, true},
        TrimCase{"additive", 80.5, 60.5, 1, 1, 0, bm_add, false, kShaderDefault, 1, true},
        TrimCase{"max", 80.5, 60.5, 1, 1, 0, bm_max, true, kShaderDefault, 1, true},
        TrimCase{"one_one", 80.5, 60.5, 1, 1, 0, -1, false, kShaderDefault, 1, true},
        TrimCase{"frame_box_on_the_edge", 80.5, 60.5, 1, 1, 0, bm_normal, false, kShaderDefault, 1, true, false, 1},
        TrimCase{"tiled", 13.5, 7.25, 1, 1, 0, bm_normal, false, kShaderDefault, 1, true, true},
        TrimCase{"stretched", 3.5, 7.25, 1.6, 0.7, 0, bm_normal, true, kShaderDefault, 1, true, false, 0, true},
        // A clear texel still changes these targets, or the shader paints outside the image.
        TrimCase{"multiply", 80.5, 60.5, 1, 1, 0, bm_multiply, false, kShaderDefault, 1, true},
        TrimCase{"subtract", 80.5, 60.5, 1, 1, 0, bm_subtract, false, kShaderDefault, 1, true},
        TrimCase{"outline_shader", 80.5, 60.5, 1, 1, 0, bm_normal, false, kShaderOutline, 1, false},
        TrimCase{"flash_shader", 80.5, 60.5, 1, 1, 0, -1, false, kShaderFlash, 1, false}),
    [](const ::testing::TestParamInfo<TrimCase>& i) { return std::string(i.param.name); });

TEST(SpriteTrims, EachFrameGetsTheBoxOfItsVisiblePixels) {
  SpriteSet set;
  const int s = clearingSprite(set);
  const SpriteInfo* info = set.get(s);
  ASSERT_EQ(info->trims.size(), 2u);
  // The disc spans 40..59 x 30..49; the one-alpha speck at (70, 20) counts as visible.
  EXPECT_EQ(info->trims[0], (PixelBox{40, 20, 70, 49}));
  EXPECT_EQ(info->trims[1], (PixelBox{0, 10, 0, 29}));
  SpriteInfo clear;
  clear.name = "clear";
  clear.frames = {Image(8, 8)};
  EXPECT_TRUE(set.get(set.add(clear))->trims[0].empty());
}

}  // namespace
}  // namespace fw::testing
