// The dungeon's pause menu in the real game: the clock's 26:00 entry takes the player into
// room_Dungeon; Escape there opens the menu over a paused run whose clocks stand still, and
// Escape again gives the run back.
#include <filesystem>
#include <string>
#include <vector>

#include "flow_fixture.hpp"

using flows::GameRun;

namespace {

const char* kNewGameWithASave =
    "10 key press right\n12 key press f\nawait room room_opening\n+1 set Shortcut true\n+1 key press t\n";

}  // namespace

TEST(PauseMenuFlow, EscapeInTheDungeonPausesTheRunWithTheMenuOpen) {
  GameRun run("pause_menu");
  ASSERT_EQ(run.run(kNewGameWithASave, 80, {}), 0);
  ASSERT_TRUE(std::filesystem::exists(run.storage() / "save.ssave"));

  // Continue to the player's room and read the first morning's guide (four lines, two
  // presses each); then the clock runs out, and the wipe takes the player to the dungeon.
  // Escape there, and again a second later. (Day 3: the first two nights open their guide.)
  std::string script = "10 key press right\n12 key press right\n14 key press f\n";
  for (long f = 200; f < 280; f += 10) script += std::to_string(f) + " key press f\n";
  script += "300 set GameTime 93590\n301 set GameDays 3\nawait room room_Dungeon\n+60 key press escape\n+60 key press escape\n";
  std::vector<long> dumps;
  for (long f = 300; f <= 620; f += 10) dumps.push_back(f);
  // (The picture is taken once the menu has risen, whenever that is: a frame every 10.)
  std::vector<std::string> shots;
  for (long f : dumps) shots.push_back("--screenshot " + std::to_string(f) + ":" + (run.dir() / ("f" + std::to_string(f) + ".png")).string());
  ASSERT_EQ(run.run(script, 620, dumps, shots), 0);

  long menuFrame = -1, goneFrame = -1;
  double runClock = -1;
  for (long f : dumps) {
    const fw::Value d = run.dump(f);
    const auto menus = flows::instancesOf(d, "obj_temporaryMenu");
    const fw::Value& g = d.get("globals");
    if (!menus.empty() && menus[0].get("state").str() == "activation") {
      SCOPED_TRACE(f);
      EXPECT_EQ(d.get("room").str(), "room_Dungeon");
      EXPECT_TRUE(g.get("gamePause").truthy());
      EXPECT_FALSE(g.get("timeFlow").truthy());
      if (menuFrame < 0) {
        menuFrame = f;
        runClock = g.get("GameTime_dungeon").real();
        EXPECT_GT(runClock, 0) << "the run clock had run before the pause";
      }
      EXPECT_DOUBLE_EQ(g.get("GameTime_dungeon").real(), runClock) << "the run clock stands still";
    } else if (menuFrame > 0 && menus.empty() && goneFrame < 0) {
      goneFrame = f;
      EXPECT_FALSE(g.get("gamePause").truthy()) << f;
    }
  }
  ASSERT_GT(menuFrame, 0) << "the menu never opened";
  ASSERT_GT(goneFrame, menuFrame) << "the second Escape never closed it";
  EXPECT_GT(run.dump(620).get("globals").get("GameTime_dungeon").real(), runClock) << "the run goes on";
  EXPECT_TRUE(std::filesystem::exists(run.dir() / ("f" + std::to_string(menuFrame) + ".png")));
}
