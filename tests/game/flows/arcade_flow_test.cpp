#include <string>
#include <vector>

#include "flow_fixture.hpp"

using flows::GameRun;

namespace {

// A day-3 save: a new game, the day-end key.
void saveADay(GameRun& run) {
  ASSERT_EQ(run.run("10 key press right\n12 key press f\nawait room room_opening\n+1 set GameDays 2\n"
                    "+1 set Shortcut true\n+1 key press t\n",
                    80, {}),
            0);
}

// Continue, then room_huge beside the flappy machine (where the test room's door comes out),
// a few steps up to it and Interact: the game's room.
const char* kToTheMachine =
    "10 key press right\n12 key press right\n14 key press f\n"
    "await room room_myroom\n+30 set target_room 4\n+1 set target_x 1800\n+1 set target_y 1106\n"
    "+1 set target_direction 270\n+1 room room_huge\n+40 key down up\n+20 key up up\n+5 key press f\n"
    "await room room_flappychicken\n";

// Flaps that hold the bird just under `hover` px (its centre swings about 10 px above that)
// until the first pipe has passed it, from a first flap 60 frames after the room opened; then
// the bird is left to fall. The flight is the game's: -1.5 a flap, +0.1 a frame.
std::string hoverFlaps(double hover) {
  std::string s = "+60 key press f\n";
  double y = 60, vspd = -1.5;
  int since = 0;
  for (int f = 1; f <= 262; ++f) {
    ++since;
    if (y > hover && vspd > 0) {
      s += "+" + std::to_string(since) + " key press f\n";
      since = 0;
      vspd = -1.5;
    }
    vspd = std::min(vspd + 0.1, 2.0);
    y += vspd;
  }
  return s;
}

}  // namespace

// The arcade from its machine in town: the flappy game, a pipe passed for a point, the best
// score in "data.ini" once the result box has counted up, and Back: room_huge at the point
// where the player stood at the machine. The pipes' gaps are random, so the flight tries a
// few heights until one of them passes the first pipe.
TEST(ArcadeFlow, APointScoredIsKeptInTheBestScoreFileAndBackReturnsToTheMachine) {
  GameRun run("arcade");
  saveADay(run);
  const flows::fs::path save = run.storage() / "save.ssave";
  const std::string saved = flows::slurp(save);
  const long frames = 1150;
  bool scored = false;
  for (double hover = 40; hover <= 92 && !scored; hover += 4) {
    flows::fs::remove(run.storage() / "data.ini");
    std::ofstream(save) << saved;
    // Passing the first pipe, the fall, the count-up; then Back (Escape) and the wipe home.
    const std::string script = std::string(kToTheMachine) + hoverFlaps(hover) + "+260 key press escape\n";
    ASSERT_EQ(run.run(script, frames, {frames}), 0);
    scored = flows::fs::exists(run.storage() / "data.ini");
  }
  ASSERT_TRUE(scored) << "no height passed the first pipe";
  const std::string ini = flows::slurp(run.storage() / "data.ini");
  EXPECT_NE(ini.find("[var]"), std::string::npos) << ini;
  EXPECT_NE(ini.find("point=1"), std::string::npos) << ini;

  const fw::Value end = run.dump(frames);
  EXPECT_EQ(end.get("room").str(), "room_huge");
  const auto players = flows::instancesOf(end, "obj_player");
  ASSERT_EQ(players.size(), 1u);
  // Where the player stood when it pressed Interact at the machine.
  EXPECT_EQ(players[0].get("x").real(), 1800);
  EXPECT_NEAR(players[0].get("y").real(), 1096, 4);
  EXPECT_EQ(players[0].get("state").str(), "idle");
  EXPECT_TRUE(flows::instancesOf(end, "obj_flappychicken").empty());
}
