#include "flow_fixture.hpp"

#include <set>

#include "engine/sprites/image.hpp"

using flows::GameRun;

// The start-up scene drawn headless: a 1280x720 picture with the world, the interface
// panel and its text in it (not a blank or single-colour frame).
TEST(ScreenshotFlow, HeadlessRunWritesTheFramePicture) {
  GameRun run("screenshot");
  auto png = run.dir() / "shot.png";
  ASSERT_EQ(run.run("", 120, {}, {"--screenshot 60:" + png.string()}), 0);
  fw::Image img;
  std::string err;
  ASSERT_TRUE(fw::loadPng(png.string(), img, &err)) << err;
  EXPECT_EQ(img.width(), 1280);
  EXPECT_EQ(img.height(), 720);
  std::set<std::uint32_t> colours;
  for (int y = 0; y < img.height(); y += 7)
    for (int x = 0; x < img.width(); x += 7) {
      fw::Rgba p = img.at(x, y);
      colours.insert(static_cast<std::uint32_t>(p.r) | (p.g << 8) | (p.b << 16));
    }
  EXPECT_GT(colours.size(), 20u);
}
