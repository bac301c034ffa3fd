#include "flow_fixture.hpp"

#include <cstdlib>

#include "engine/sprites/image.hpp"

using flows::GameRun;

// The title's layers are mostly clear and drawn trimmed to their visible boxes; the picture
// must be the same bytes as the untrimmed drawing (FW_DRAW_UNTRIMMED=1) while the layers drift.
TEST(TrimmedTitleFlow, PicturesEqualTheUntrimmedDrawing) {
  GameRun trimmed("trimmed_title"), whole("untrimmed_title");
  const std::vector<int> frames = {2, 37};
  auto shots = [&](const GameRun& run) {
    std::vector<std::string> extra;
    for (int f : frames) extra.push_back("--screenshot " + std::to_string(f) + ":" + (run.dir() / (std::to_string(f) + ".png")).string());
    return extra;
  };
  ASSERT_EQ(trimmed.run("", frames.back(), {}, shots(trimmed)), 0);
  setenv("FW_DRAW_UNTRIMMED", "1", 1);
  const int rc = whole.run("", frames.back(), {}, shots(whole));
  unsetenv("FW_DRAW_UNTRIMMED");
  ASSERT_EQ(rc, 0);
  for (int f : frames) {
    fw::Image a, b;
    ASSERT_TRUE(fw::loadPng((trimmed.dir() / (std::to_string(f) + ".png")).string(), a)) << f;
    ASSERT_TRUE(fw::loadPng((whole.dir() / (std::to_string(f) + ".png")).string(), b)) << f;
    EXPECT_TRUE(a == b) << "frame " << f << " differs";
  }
}
