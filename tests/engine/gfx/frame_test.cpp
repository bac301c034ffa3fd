// The frame path (world surface, letterboxed present, interface), window control, screenshots.
#include <filesystem>

#include "gfx_fixture.hpp"

namespace fw::testing {
namespace {

class FrameTest : public GfxTest {
 protected:
  void TearDown() override {
    window_set_fullscreen(false);
    display_set_size(0, 0);
    window_set_size(320, 180);
    r().setApplicationSurfaceSize(1280, 720);
    GfxTest::TearDown();
  }
};

TEST(Letterbox, FitsAndCentres) {
  struct C {
    double ww, wh, x, y, w, h;
  };
  const C cases[] = {{1280, 720, 0, 0, 1280, 720},      // 16:9 exactly: no bars
                     {1920, 1200, 0, 60, 1920, 1080},   // 16:10: bars above and below
                     {2560, 1080, 320, 0, 1920, 1080},  // wider: bars left and right
                     {640, 720, 0, 180, 640, 360}};
  for (const C& c : cases) {
    const gfx::Rect r = gfx::letterbox(1280, 720, c.ww, c.wh);
    EXPECT_DOUBLE_EQ(r.x, c.x) << c.ww << "x" << c.wh;
    EXPECT_DOUBLE_EQ(r.y, c.y);
    EXPECT_DOUBLE_EQ(r.w, c.w);
    EXPECT_DOUBLE_EQ(r.h, c.h);
  }
}

TEST_F(FrameTest, WorldThroughTheViewThenInterfaceOverItWithBars) {
  window_set_size(320, 200);  // 16:10: the 16:9 area is 320x180 with 10-pixel bars
  r().setApplicationSurfaceSize(640, 360);  // M = 2 on a 320x180 view
  r().beginFrame();
  camera_apply({1000, 2000, 320, 180, 0});
  draw_clear(c_red);
  draw_set_colour(c_lime);
  draw_rectangle(1000, 2000, 1160, 2090, false);  // the view's top-left quarter
  r().beginInterface(1280, 720);
  draw_set_colour(c_blue);
  draw_rectangle(0, 360, 640, 720, false);  // the interface's bottom-left quarter
  draw_rectangle(1200, -40, 1280, 0, false);  // above the area: reaches the top bar
  const Image frame = screen_read();
  r().endFrame();
  ASSERT_EQ(frame.width(), 320);
  ASSERT_EQ(frame.height(), 200);
  EXPECT_EQ(px(frame, 100, 5), (Rgba{0, 0, 0, 255}));       // top bar
  EXPECT_EQ(px(frame, 100, 195), (Rgba{0, 0, 0, 255}));     // bottom bar
  EXPECT_EQ(px(frame, 10, 20), (Rgba{0, 255, 0, 255}));     // world, top-left quarter
  EXPECT_EQ(px(frame, 250, 20), (Rgba{255, 0, 0, 255}));    // world elsewhere
  EXPECT_EQ(px(frame, 10, 150), (Rgba{0, 0, 255, 255}));    // interface
  EXPECT_EQ(px(frame, 310, 5), (Rgba{0, 0, 255, 255}));     // interface drawing in the bar
  EXPECT_EQ(r().interfaceArea().y, 10);
}

TEST_F(FrameTest, FullScreenTakesTheDisplaysSizeAndLeavingRestoresTheWindow) {
  display_set_size(640, 400);
  EXPECT_EQ(display_get_width(), 640);
  EXPECT_EQ(display_get_height(), 400);
  window_set_size(400, 225);
  window_set_fullscreen(true);
  EXPECT_TRUE(window_get_fullscreen());
  EXPECT_EQ(window_get_width(), 640);
  EXPECT_EQ(window_get_height(), 400);
  window_set_size(480, 270);  // asked while full screen: applies on leaving
  EXPECT_EQ(window_get_width(), 640);
  window_set_fullscreen(false);
  EXPECT_EQ(window_get_width(), 480);
  EXPECT_EQ(window_get_height(), 270);
  window_center();
  display_reset(2, true);
  EXPECT_TRUE(r().window().vsync());
}

TEST_F(FrameTest, ScreenshotWritesTheFrameAsPng) {
  r().beginFrame();
  draw_clear(make_colour_rgb(10, 200, 30));
  r().beginInterface(320, 180);
  draw_set_colour(c_white);
  draw_point(1, 2);
  const std::string path = (std::filesystem::path(::testing::TempDir()) / "frame_shot.png").string();
  ASSERT_TRUE(screen_save(path));
  const Image shown = screen_read();
  r().endFrame();
  Image saved;
  ASSERT_TRUE(loadPng(path, saved));
  EXPECT_EQ(saved, shown);
  EXPECT_EQ(px(saved, 1, 2), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(px(saved, 100, 100), (Rgba{10, 200, 30, 255}));
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

}  // namespace
}  // namespace fw::testing
