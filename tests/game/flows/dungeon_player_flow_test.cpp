// The night player driven headless in a run entered at 26:00: it walks a pixel a frame,
// rolls three times in a row on its stamina and is refused the fourth.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/flows/flow_fixture.hpp"

namespace {

// To the night, the mouse to the right of the screen's middle so the player faces right; a
// walk to the right, then four rolls pressed 30 frames apart (a roll lasts 26).
const char* kWalkAndRoll =
    "10 key press right\n12 key press f\nawait room room_opening\n+1 set GameDays 3\n+1 set GameTime 93600\n"
    "await room room_Dungeon\n+1 mouse move 1200 360\n+150 key down d\n+40 key up d\n"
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
  for (long f = 400; f <= 1000; ++f) frames.push_back(f);
  ASSERT_EQ(run.run(kWalkAndRoll, 1000, frames), 0);
  std::vector<Step> steps;
  long arrived = -1;
  for (long f : frames) {
    const fw::Value d = run.dump(f);
    if (d.get("room").str() != "room_Dungeon") continue;
    if (arrived < 0) arrived = f;
    const auto players = flows::instancesOf(d, "obj_player_dungeonGame");
    ASSERT_EQ(players.size(), 1u) << "frame " << f;
    steps.push_back({f, players[0].get("x").real(), players[0].get("y").real(), players[0].get("state").str()});
  }
  ASSERT_GT(arrived, 0);
  ASSERT_GT(steps.size(), 400u);
  // The walk: held from 151 frames after arriving for 40 frames.
  auto at = [&](long sinceArrival) -> const Step& { return steps[static_cast<std::size_t>(sinceArrival)]; };
  for (long f = 155; f < 190; ++f) {
    EXPECT_DOUBLE_EQ(at(f + 1).x - at(f).x, 1) << "frame " << f << " after arriving";
    EXPECT_EQ(at(f).state, "run");
  }
  EXPECT_EQ(at(195).state, "idle");
  // The rolls: each press starts one lasting 26 frames, the fourth finds too little stamina.
  int rolls = 0;
  long rolling = 0;
  for (std::size_t i = 1; i < steps.size(); ++i) {
    if (steps[i].state == "roll" && steps[i - 1].state != "roll") ++rolls;
    if (steps[i].state == "roll") ++rolling;
  }
  EXPECT_EQ(rolls, 3);
  EXPECT_EQ(rolling, 3 * 26);
  const long fourth = 191 + 20 + 30 * 3;
  for (long f = fourth; f < fourth + 10; ++f) EXPECT_EQ(at(f).state, "idle") << "frame " << f << ": refused";
  EXPECT_GT(at(fourth).x, at(191 + 20).x + 100) << "three rolls of 52 pixels to the right";
}
