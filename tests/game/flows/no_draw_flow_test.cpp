// --no-draw: the same script and seed give the same dumps, byte for byte, whether the run
// draws every frame or rasterises nothing; and a screenshot cannot be asked of it.
#include <ostream>
#include <string>
#include <vector>

#include "flow_fixture.hpp"

using flows::GameRun;

namespace {

struct Scenario {
  const char* name;
  const char* script;
  long frames;
  std::vector<long> dumps;
  const char* extra;
};

void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

class NoDrawFlow : public ::testing::TestWithParam<Scenario> {};

TEST_P(NoDrawFlow, DumpsEqualADrawnRunsDumps) {
  const Scenario& c = GetParam();
  GameRun drawn(std::string("nodraw_drawn_") + c.name), bare(std::string("nodraw_bare_") + c.name);
  drawn.alwaysDraw = true;
  std::vector<std::string> extra;
  if (*c.extra) extra.push_back(c.extra);
  ASSERT_EQ(drawn.run(c.script, c.frames, c.dumps, extra), 0);
  ASSERT_EQ(bare.run(c.script, c.frames, c.dumps, extra), 0);
  for (long f : c.dumps) {
    const std::string a = flows::slurp(drawn.dumpPath(f)), b = flows::slurp(bare.dumpPath(f));
    ASSERT_FALSE(a.empty()) << "frame " << f;
    EXPECT_EQ(a, b) << "frame " << f;
  }
  EXPECT_EQ(flows::slurp(drawn.storage() / "save.ssave"), flows::slurp(bare.storage() / "save.ssave"));
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, NoDrawFlow,
    ::testing::Values(
        // The settings window opened with the keyboard, its sliders dragged, closed with Escape.
        Scenario{"settings",
                 "10 key press right\n12 key press right\n14 key press right\n16 key press f\n"
                 "30 mouse move 640 300\n31 mouse down left\n32 mouse move 700 300\n34 mouse up left\n"
                 "40 wheel -2\n50 key press escape\n",
                 70, {20, 45, 70}, ""},
        // A new game to its first day end, then a walk in the opening room.
        Scenario{"new_game",
                 "10 key press right\n12 key press f\nawait room room_opening\n+1 set GameDays 1\n"
                 "+1 set Shortcut true\n+1 key press t\n+5 key down right\n+30 key up right\n",
                 150, {40, 90, 150}, ""},
        // Android: the privacy agreement agreed with the mouse, Play tapped.
        Scenario{"android",
                 "60 mouse move 373 502\n61 mouse click left\n140 touch down 0 320 632\n141 touch up 0\n", 200,
                 {55, 130, 200}, "--os android"}),
    [](const ::testing::TestParamInfo<Scenario>& i) { return std::string(i.param.name); });

TEST(NoDrawFlow, AScreenshotOfANoDrawRunIsRefused) {
  GameRun run("nodraw_screenshot");
  const int rc = run.run("", 10, {}, {"--no-draw", "--screenshot 5:" + (run.dir() / "x.png").string()});
  EXPECT_EQ(rc, 2);
  EXPECT_FALSE(flows::fs::exists(run.dir() / "x.png"));
}

}  // namespace
