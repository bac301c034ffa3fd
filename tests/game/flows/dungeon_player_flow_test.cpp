// The night player driven headless in a run entered at 26:00: it walks a pixel a frame,
// rolls three times in a row on its stamina and is refused the fourth.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/game/flows/flow_fixture.hpp"

namespace {

// To the night; a walk to the right, then four rolls pressed 30 frames apart (a roll lasts 26
// steps), along the facing the mouse gives.
const char* kWalkAndRoll =
    "10 key press right\n12 key press f\nawait room room_opening\n+1 set GameDays 3\n+1 set GameTime 93600\n"
    "await room room_Dungeon\n+1 mouse move 1200 360\n+100 key down d\n+40 key up d\n"
    "+20 key press space\n+30 key press space\n+30 key press space\n+30 key press space\n";

struct Step {
  long frame;
  double x, y;
  std::string state;
};

}  // namespace

TEST(DungeonPlayerFlow, WalksAPixelAFrameAndRollsThreeTimesThenIsRefusedTheFourth) {
  flows::GameRun run("dungeon_player");
  std::vector<long> frames;
  for (long f = 100; f <= 700; ++f) frames.push_back(f);
  ASSERT_EQ(run.run(kWalkAndRoll, 700, frames), 0);
  std::vector<Step> steps;
  for (long f : frames) {
    const fw::Value d = run.dump(f);
    if (d.get("room").str() != "room_Dungeon") continue;
    const auto players = flows::instancesOf(d, "obj_player_dungeonGame");
    ASSERT_EQ(players.size(), 1u) << "frame " << f;
    steps.push_back({f, players[0].get("x").real(), players[0].get("y").real(), players[0].get("state").str()});
  }
  ASSERT_GT(steps.size(), 400u);
  ASSERT_EQ(steps[0].state, "idle") << "standing at the start";
  // The walk: the first running frame, then a pixel a frame until the key goes up 40 frames
  // after it went down.
  std::size_t walk = 0;
  while (walk < steps.size() && steps[walk].state != "run") ++walk;
  ASSERT_LT(walk + 200, steps.size());
  for (std::size_t i = walk; i < walk + 38; ++i) {
    EXPECT_EQ(steps[i].state, "run") << "frame " << steps[i].frame;
    EXPECT_DOUBLE_EQ(std::hypot(steps[i + 1].x - steps[i].x, steps[i + 1].y - steps[i].y), 1)
        << "frame " << steps[i].frame;
  }
  EXPECT_EQ(steps[walk + 40].state, "idle");
  // The rolls, pressed 60, 90, 120 and 150 frames after the walk began: three of 26 steps
  // (the last one already standing), the first a clear 52 pixels; the fourth finds 13 stamina.
  std::vector<std::size_t> starts;
  for (std::size_t i = 1; i < steps.size(); ++i)
    if (steps[i].state == "roll" && steps[i - 1].state != "roll") starts.push_back(i);
  ASSERT_EQ(starts.size(), 3u);
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(starts[k], walk + 60 + 30 * k);
    for (std::size_t i = starts[k]; i < starts[k] + 25; ++i) EXPECT_EQ(steps[i].state, "roll");
    EXPECT_EQ(steps[starts[k] + 25].state, "idle") << "26 steps a roll";
  }
  const Step &before = steps[starts[0] - 1], &after = steps[starts[0] + 25];
  EXPECT_DOUBLE_EQ(std::hypot(after.x - before.x, after.y - before.y), 52);
  for (std::size_t i = walk + 150; i < walk + 170; ++i) EXPECT_EQ(steps[i].state, "idle") << "the fourth is refused";
}
