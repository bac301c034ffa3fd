/*
 * Builds the window, renderer and small sprite set that the drawing tests share, and resets the
 * drawing state around each test. The first suite to start creates everything, and later suites
 * find the renderer in place and reuse it. A test normally calls target(), draws, then calls
 * finish() to get the pixels, which it probes directly or hands to expectGolden(). Because the
 * objects are static, state set by one test would carry into the next if SetUp() did not put it
 * back.
 */
#include "gfx_fixture.hpp"

#include <SDL.h>

#include <cstdlib>

namespace fw::testing {

// Defined ahead of renderer_, so that static destruction, which runs in reverse, takes the
// renderer down before the window it was created on.
std::unique_ptr<gfx::Window> GfxTest::window_;
std::unique_ptr<gfx::Renderer> GfxTest::renderer_;
SpriteSet GfxTest::set_;
TestSprites GfxTest::spr_;

namespace {

constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

// Needs at least one frame, as the sprite's size is taken from the first. Returns the index the
// set gives the sprite.
int add(SpriteSet& set, const std::string& name, std::vector<Image> frames, double ox = 0, double oy = 0) {
  SpriteInfo s;
  s.name = name;
  s.frames = std::move(frames);
  s.xorigin = ox;
  s.yorigin = oy;
  s.width = s.frames[0].width();
  s.height = s.frames[0].height();
  computeCollision(s, false);
  return set.add(std::move(s));
}

}  // namespace

void GfxTest::SetUpTestSuite() {
  if (renderer_) return;
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  Image blob(6, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) {
      const double dx = x + 0.5 - 3, dy = y + 0.5 - 3;
      // Measured from pixel centres: (1, 0) gives 2.25 + 6.25 = 8.5 and is filled, (0, 0) gives
      // 12.5 and is not, so only the four corner pixels stay clear.
      if (dx * dx + dy * dy <= 9.5) blob.set(x, y, Rgba{255, 240, 220, 255});
    }
  blob.set(3, 3, Rgba{40, 20, 30, 255});
  spr_.blob = add(set_, "blob", {blob}, 3, 3);

  Image tile(4, 4, kBlue);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) tile.set(x, y, kRed);
  tile.set(3, 3, kWhite);
  spr_.tile = add(set_, "tile", {tile});

  Image nine(6, 6, kGreen);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) {
      const bool bx = x < 2 || x >= 4, by = y < 2 || y >= 4;
      if (bx && by) nine.set(x, y, kRed);
      if (!bx && !by) nine.set(x, y, kBlue);
    }
  // Built by hand because add() takes no nine-slice borders and passes false to computeCollision.
  SpriteInfo n;
  n.name = "nine";
  n.frames = {nine};
  n.nineSlice = NineSlice{2, 2, 2, 2};
  computeCollision(n, true);
  spr_.nine = set_.add(n);

  spr_.frames = add(set_, "frames", {Image(1, 1, kRed), Image(1, 1, kGreen), Image(1, 1, kBlue)});

  Image arrow(3, 2);
  arrow.set(0, 0, kRed);
  arrow.set(1, 0, kGreen);
  arrow.set(2, 0, kBlue);
  arrow.set(0, 1, kWhite);
  spr_.arrow = add(set_, "arrow", {arrow}, 1, 0);

  gfx::WindowConfig wc;
  wc.width = 320;
  wc.height = 180;
  wc.hidden = true;
  wc.vsync = false;
  std::string why;
  window_ = gfx::Window::create(wc, &why);
  ASSERT_TRUE(window_) << why;
  // Comes after the last sprite is added, so the renderer is created from the full set.
  renderer_ = gfx::Renderer::create(*window_, set_, &why);
  ASSERT_TRUE(renderer_) << why;
}

void GfxTest::SetUp() {
  ASSERT_TRUE(renderer_);
  renderer_->makeCurrent();
  while (surface_get_target() >= 0) surface_reset_target();
  shader_reset();
  gpu_set_blendmode(bm_normal);
  gpu_set_texfilter(false);
  gpu_set_texrepeat(false);
  draw_set_colour(c_white);
  draw_set_alpha(1);
  renderer_->resetStats();
}

// A failed ASSERT leaves a test before its finish(), so targets may still be pushed here.
void GfxTest::TearDown() {
  while (surface_get_target() >= 0) surface_reset_target();
}

int GfxTest::target(int w, int h, Colour ground, double alpha) {
  const int s = surface_create(w, h);
  // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
  EXPECT_GE(s, 0);
  surface_set_target(s);
  draw_clear_alpha(ground, alpha);
  return s;
}

// Pops whichever target is on top, so nested surfaces must be finished in reverse order. The
// surface is freed, and its id must not be used afterwards.
Image GfxTest::finish(int surface) {
  surface_reset_target();
  Image img = surface_read(surface);
  surface_free(surface);
  return img;
}

void GfxTest::expectGolden(const Image& img, const std::string& name, int tolerance) {
  const char* src = std::getenv("FW_SOURCE_DIR");
  const std::string path = std::string(src ? src : ".") + "/tests/engine/gfx/golden/" + name + ".png";
  std::string report;
  EXPECT_TRUE(matchGolden(img, path, tolerance, &report)) << report;
  // Writing a golden counts as a pass, so the report is printed to keep it from going unnoticed.
  if (!report.empty() && report.rfind("golden written", 0) == 0) std::printf("%s\n", report.c_str());
}

}  // namespace fw::testing
