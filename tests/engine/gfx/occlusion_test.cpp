// Draws that leave out what a later draw paints over with opaque texels. Each scene is drawn
// as the platform draws a run of layers (the later layers probed for their covers, then each
// layer drawn without what the ones after it cover), once with occlusion on and once off: the
// pictures must be the very same bytes, and the fragment counts show where it left work out.
#include <epoxy/gl.h>

#include <functional>
#include <span>
#include <vector>

#include "engine/sprites/mask.hpp"
#include "gfx_fixture.hpp"

namespace fw::testing {
namespace {

using gfx::PixelRect;

// 96 x 72 each. The sky: every texel visible, most of them only partly opaque, so nothing of
// it is trimmed and only what covers it can be left out. The hill: clear above, a ragged
// half-clear rim, then opaque from row 40 down. The post: an opaque column (x 40..55) with
// half-clear edges, clear elsewhere. Textures of their own, not sprites: the fixture's
// sprite set (and so its atlas) stays as the other tests expect it.
struct Picture {
  TextureRef tex;
  PixelBox visible, opaque;
};
struct Art {
  Picture sky, hill, post;
};

const Art& art(gfx::Renderer& r) {
  static Art made;
  static bool done = false;
  if (done) return made;
  auto u8 = [](int v) { return static_cast<std::uint8_t>(v & 255); };
  Image sky(96, 72), hill(96, 72), post(96, 72);
  for (int y = 0; y < 72; ++y)
    for (int x = 0; x < 96; ++x) {
      sky.set(x, y, Rgba{u8(x * 5), u8(y * 7), u8(x * y), u8(y % 3 == 0 ? 255 : 90 + x)});
      if (y >= 40) hill.set(x, y, Rgba{u8(30 + x), u8(120 + y), u8(x * 3 + y), 255});
      else if (y >= 30 + (x * 7) % 10) hill.set(x, y, Rgba{200, 160, u8(x * 2), u8(60 + y * 4)});
      if (x >= 40 && x <= 55) post.set(x, y, Rgba{u8(90 + y), 60, u8(x * 4), 255});
      else if (x == 39 || x == 56) post.set(x, y, Rgba{250, 250, 250, 128});
    }
  auto picture = [&](const Image& img) {
    return Picture{r.textureRef(r.createTexture(img.width(), img.height(), img.data())), solidBounds(img, 0),
                   largestOpaqueBox(img)};
  };
  made = Art{picture(sky), picture(hill), picture(post)};
  done = true;
  return made;
}

// As a sprite of the picture with its origin at the top-left corner is drawn.
void drawPicture(gfx::Renderer& r, const Picture& p, double x, double y, double xscale, double yscale,
                 double angle = 0, Colour colour = c_white, double alpha = 1) {
  std::uint32_t c[4];
  c[0] = c[1] = c[2] = c[3] = gfx::packColour(colour, alpha);
  r.texturedQuad(p.tex, p.tex.width, p.tex.height, gfx::Affine::placement(x, y, 0, 0, xscale, yscale, angle), c,
                 &p.visible, &p.opaque);
}

struct Scene {
  const char* name;
  double skyX, skyY, skyScale;
  double hillX, hillY, hillXScale, hillYScale;
  bool linear = false;
  double hillAlpha = 1;
  Colour postColour = c_white;
  double hillAngle = 0;
  double viewAngle = 0;
  bool fewer = true;  // occlusion should leave fragments out
};

class OcclusionTest : public GfxTest, public ::testing::WithParamInterface<Scene> {
 protected:
  // The layers of `c`, drawn as one run; answers the picture and the fragments drawn.
  Image draw(const Scene& c, bool occlude, GLuint64& fragments) {
    const Art& a = art(r());
    r().setOcclusion(occlude);
    const int s = target(160, 120, make_colour_rgb(30, 60, 90), 0.75);
    for (int i = 0; i < 160; i += 8) {
      draw_set_colour(make_colour_rgb(static_cast<std::uint8_t>(i), 90, 160));
      draw_rectangle(i, 0, i + 3, 120, false);
    }
    draw_set_colour(c_white);
    if (c.viewAngle != 0) r().setView(0, 0, 160, 120, c.viewAngle);
    r().flush();
    gpu_set_texfilter(c.linear);
    gfx::Renderer& g = r();
    const std::vector<std::function<void()>> layers = {
        [&] { drawPicture(g, a.sky, c.skyX, c.skyY, c.skyScale, c.skyScale); },
        [&] { drawPicture(g, a.hill, c.hillX, c.hillY, c.hillXScale, c.hillYScale, c.hillAngle, c_white, c.hillAlpha); },
        // Copies side by side across the target, each its own occluder.
        [&] {
          for (double x = 3.25 - 48; x < 160; x += 48) drawPicture(g, a.post, x, 0, 0.5, 1.75, 0, c.postColour);
        },
        [&] {
          drawPicture(g, a.hill, c.hillX + 20, c.hillY + 30, c.hillXScale, c.hillYScale, c.hillAngle, c_white,
                      c.hillAlpha);
        },
    };
    GLuint q = 0;
    glGenQueries(1, &q);
    glBeginQuery(GL_SAMPLES_PASSED, q);
    std::vector<PixelRect> covers;
    std::vector<std::size_t> from(layers.size() + 1, 0);
    for (std::size_t i = 0; i < layers.size(); ++i) {
      from[i] = covers.size();
      if (i == 0) continue;
      r().beginCoverProbe();
      layers[i]();
      r().endCoverProbe(covers);
    }
    from[layers.size()] = covers.size();
    if (!occlude) {
      EXPECT_TRUE(covers.empty());
    }
    for (std::size_t i = 0; i < layers.size(); ++i) {
      r().setCovered(std::span<const PixelRect>(covers).subspan(from[i + 1]));
      layers[i]();
    }
    r().setCovered({});
    r().flush();
    glEndQuery(GL_SAMPLES_PASSED);
    glGetQueryObjectui64v(q, GL_QUERY_RESULT, &fragments);
    glDeleteQueries(1, &q);
    gpu_set_texfilter(false);
    r().setOcclusion(true);
    return finish(s);
  }
};

TEST_P(OcclusionTest, SamePictureWithFewerFragmentsWhereCovered) {
  const Scene& c = GetParam();
  GLuint64 onCount = 0, offCount = 0;
  const Image on = draw(c, true, onCount);
  const Image off = draw(c, false, offCount);
  ASSERT_EQ(on.width(), off.width());
  int differ = 0;
  for (int y = 0; y < off.height(); ++y)
    for (int x = 0; x < off.width(); ++x)
      if (!(on.at(x, y) == off.at(x, y))) ++differ;
  EXPECT_EQ(differ, 0) << "pixels that differ";
  EXPECT_GT(offCount, 0u);
  if (c.fewer) EXPECT_LT(onCount, offCount);
  else EXPECT_EQ(onCount, offCount);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, OcclusionTest,
    ::testing::Values(
        Scene{"whole_pixels", 0, 0, 1.5, 8, 20, 1.5, 1.5},
        Scene{"fractions", 0.37, 0.81, 2.3, -10.4, -50.3, 2.1, 2.7},
        Scene{"four_times", -3.5, -2.25, 4, -60.7, -130.2, 4, 4},
        // Linear filtering mixes in the texels beside the opaque box: a box taken at its edge
        // would let the lower layers show through there.
        Scene{"linear_four_times", -3.5, -2.25, 4, -60.7, -130.2, 4, 4, true},
        Scene{"linear_scaled_down", 10.2, 5.6, 0.9, 4.4, -2.3, 0.9, 0.85, true},
        Scene{"mirrored_hill", 0, 0, 1.5, 140.5, 10.5, -1.5, 1.25},
        // Not sure to replace what is under them: a faded or turned hill, tinted posts, a
        // turned view.
        Scene{"faded_hill_tinted_posts", 0, 0, 1.5, 8, 20, 1.5, 1.5, false, 0.9, make_colour_rgb(255, 200, 200), 0, 0,
              false},
        Scene{"turned_hill_tinted_posts", 0, 0, 1.5, 8, 20, 1.5, 1.5, false, 1, make_colour_rgb(255, 200, 200), 4, 0,
              false},
        Scene{"turned_view", 0, 0, 1.5, 8, 20, 1.5, 1.5, false, 1, c_white, 0, 3, false}),
    [](const ::testing::TestParamInfo<Scene>& i) { return std::string(i.param.name); });

// The pixels a probed draw is sure to replace: the opaque box's target pixels that lie wholly
// inside it, one more in on every side, and a texel in first under linear filtering; nothing
// for a draw that might let what is under it show.
TEST_F(GfxTest, ProbedCoversAndWhatRecordsNone) {
  const Art& a = art(r());
  gfx::Renderer& g = r();
  struct Probe {
    const char* name;
    std::function<void()> draw;
    std::vector<PixelRect> covers;
  };
  // The hill's opaque rows 40..71 over its whole width, placed at (10, 0) and (10.5, 0.25).
  const std::vector<Probe> probes = {
      {"whole pixels", [&] { drawPicture(g, a.hill, 10, 0, 1, 1); }, {{11, 41, 94, 30}}},
      {"fractions", [&] { drawPicture(g, a.hill, 10.5, 0.25, 1, 1); }, {{12, 42, 93, 29}}},
      {"linear",
       [&] {
         gpu_set_texfilter(true);
         drawPicture(g, a.hill, 10, 0, 1, 1);
         gpu_set_texfilter(false);
       },
       {{12, 42, 92, 28}}},
      {"clipped to the target", [&] { drawPicture(g, a.hill, -20, 0, 2, 2); }, {{0, 81, 160, 39}}},
      {"faded", [&] { drawPicture(g, a.hill, 10, 0, 1, 1, 0, c_white, 0.99); }, {}},
      {"tinted", [&] { drawPicture(g, a.hill, 10, 0, 1, 1, 0, c_red, 1); }, {}},
      {"turned", [&] { drawPicture(g, a.hill, 10, 0, 1, 1, 90); }, {}},
      {"added",
       [&] {
         gpu_set_blendmode(bm_add);
         drawPicture(g, a.hill, 10, 0, 1, 1);
         gpu_set_blendmode(bm_normal);
       },
       {}},
      {"one row of opaque texels", [&] { drawPicture(g, a.sky, 10, 50, 1, 1); }, {}},
      {"off the target", [&] { drawPicture(g, a.hill, 10, 200, 1, 1); }, {}},
  };
  const int s = target(160, 120, c_black, 0);
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.name);
    std::vector<PixelRect> got;
    r().beginCoverProbe();
    p.draw();
    r().endCoverProbe(got);
    EXPECT_EQ(got, p.covers);
  }
  // A probe draws nothing.
  const Image img = finish(s);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) ASSERT_EQ(img.at(x, y).a, 0) << x << "," << y;
}

}  // namespace
}  // namespace fw::testing
