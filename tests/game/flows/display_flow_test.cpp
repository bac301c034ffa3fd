// The display of the real binary on displays of two sizes: the globals the camera seeds,
// the picture's size (the window's) and its letterbox bars, and the full-screen key's
// round trip through the settings file.
#include "engine/sprites/image.hpp"
#include "flow_fixture.hpp"

using flows::GameRun;

namespace {
fw::Image loadShot(const flows::fs::path& png) {
  fw::Image img;
  std::string err;
  EXPECT_TRUE(fw::loadPng(png.string(), img, &err)) << err;
  return img;
}

bool black(const fw::Image& img, int x, int y) {
  fw::Rgba p = img.at(x, y);
  return p.r == 0 && p.g == 0 && p.b == 0;
}

fw::Value settingsOnDisk(const GameRun& run) {
  std::string file = flows::slurp(run.storage() / "config.ssave");
  if (file.size() <= 64) return fw::Value();
  return fw::files::parseJson(std::string_view(file).substr(64), "config");
}

struct DisplayCase {
  const char* display;
  int w, h;
  double multiplier;  // the default 4, limited by the display
  int barRows;        // black rows above the picture in full screen
};
}  // namespace

class DisplayFlow : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayFlow, CameraSizesTheDisplayFromTheSettings) {
  const DisplayCase& c = GetParam();
  GameRun run(std::string("display_") + c.display);
  auto png = run.dir() / "shot.png";
  ASSERT_EQ(run.run("", 20, {20}, {std::string("--display ") + c.display, "--screenshot 20:" + png.string()}), 0);

  fw::Value g = run.dump(20).get("globals");
  EXPECT_EQ(g.get("_res_multply").real(), c.multiplier);
  EXPECT_EQ(g.get("_fullscreen"), fw::Value(true));
  EXPECT_EQ(g.get("_gui_W").real(), 1280);
  EXPECT_EQ(g.get("_gui_H").real(), 720);
  EXPECT_EQ(g.get("_gui_divider").real(), 0.25);
  EXPECT_EQ(g.get("_v_multply").real(), 1);
  EXPECT_EQ(g.get("_cam_W").real(), 320);
  EXPECT_EQ(g.get("_cam_H").real(), 180);
  EXPECT_EQ(g.get("_cam_mode").str(), "SMOOTH_TO_TARGET");
  EXPECT_GE(g.get("vorn_cam").real(), 1);  // a camera of its own, not the room's camera 0
  EXPECT_EQ(g.get("_current_target").real(), -4);  // the title holds the camera still

  // Full screen: the picture covers the display, with bars where its shape is not 16:9.
  fw::Image img = loadShot(png);
  ASSERT_EQ(img.width(), c.w);
  ASSERT_EQ(img.height(), c.h);
  if (c.barRows > 0) {
    EXPECT_TRUE(black(img, c.w / 2, c.barRows - 2));
    EXPECT_TRUE(black(img, c.w / 2, c.h - c.barRows + 1));
  }
  EXPECT_FALSE(black(img, c.w / 2, c.barRows + 4));
}

INSTANTIATE_TEST_SUITE_P(Displays, DisplayFlow,
                         ::testing::Values(DisplayCase{"1366x768", 1366, 768, 4, 0},
                                           DisplayCase{"800x600", 800, 600, 2, 75}),
                         [](const ::testing::TestParamInfo<DisplayCase>& i) {
                           return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
                         });

TEST(DisplayFlowF11, FullScreenKeyIsSavedAndTheNextRunStartsInAWindow) {
  GameRun run("display_f11");
  auto png = run.dir() / "windowed.png";
  ASSERT_EQ(run.run("10 key press f11\n", 30, {30}, {"--display 800x600", "--screenshot 30:" + png.string()}), 0);
  EXPECT_EQ(run.dump(30).get("globals").get("_fullscreen"), fw::Value(false));
  EXPECT_EQ(settingsOnDisk(run).get("FullScreen"), fw::Value(false));
  fw::Image img = loadShot(png);
  EXPECT_EQ(img.width(), 640);  // a window of the port's size: 320 x 180 times 2
  EXPECT_EQ(img.height(), 360);

  // The next run reads the setting: a window from its first apply on.
  auto early = run.dir() / "early.png";
  ASSERT_EQ(run.run("", 10, {10}, {"--display 800x600", "--screenshot 8:" + early.string()}), 0);
  EXPECT_EQ(run.dump(10).get("globals").get("_fullscreen"), fw::Value(false));
  fw::Image again = loadShot(early);
  EXPECT_EQ(again.width(), 640);
  EXPECT_EQ(again.height(), 360);
}
