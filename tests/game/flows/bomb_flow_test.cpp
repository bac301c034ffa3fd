// Two bombs in the night's first room, side by side four and five cells east of the player's
// start, driven headless on a copy of the game's data (the other rooms emptied of enemies):
// one strengthened boba fired at the nearer one blows it up, its blast sets off the other,
// both go, and the blasts hold the game in a hit-stop.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/game/flows/flow_fixture.hpp"

namespace {

namespace fs = std::filesystem;

fs::path bombData(const fs::path& root) { return flows::dataWithQuietNights(root, {{4, "obj_bomb"}, {5, "obj_bomb"}}); }

}  // namespace

TEST(BombFlow, OneShotBlowsUpBothBombsWithAHitStop) {
  flows::GameRun run("bombs");
  const fs::path data = bombData(run.dir());
  const std::string script = std::string(flows::kToTheNight) +
                             "+1 set attributePromotion {\"damage\": 20}\n"
                             "+60 mouse move 1100 345\n"
                             "+20 mouse click left\n";
  std::vector<long> frames;
  for (long f = 60; f <= 500; f += 2) frames.push_back(f);
  const fs::path shot = run.dir() / "bombs.png";
  ASSERT_EQ(run.run(script, 501, frames, {"--data " + data.string(), "--screenshot 150:" + shot.string()}), 0);
  long bothThere = -1, firstGone = -1, bothGone = -1, blastSeen = -1, pausedSeen = -1;
  for (long f : frames) {
    const fw::Value d = run.dump(f);
    if (d.get("room").str() != "room_Dungeon") continue;
    const auto players = flows::instancesOf(d, "obj_player_dungeonGame");
    if (players.size() != 1) continue;
    // The two bombs of the first room stand on the player's starting row.
    std::size_t bombs = 0;
    for (const fw::Value& b : flows::instancesOf(d, "obj_bomb"))
      if (b.get("y").real() == players[0].get("y").real()) ++bombs;
    if (bothThere < 0 && bombs == 2) bothThere = f;
    if (bothThere > 0 && firstGone < 0 && bombs < 2) firstGone = f;
    if (bothThere > 0 && bothGone < 0 && bombs == 0) bothGone = f;
    const bool blast = !flows::instancesOf(d, "obj_explode").empty();
    if (blastSeen < 0 && blast) blastSeen = f;
    if (pausedSeen < 0 && blast && d.get("globals").get("gamePause").truthy()) pausedSeen = f;
  }
  ASSERT_GT(bothThere, 0) << "the two bombs stand in the first room";
  ASSERT_GT(firstGone, 0) << "the shot blew one up";
  ASSERT_GT(bothGone, 0) << "and its blast the other";
  EXPECT_LE(bothGone - firstGone, 60) << "the second goes within a second of the first";
  EXPECT_GT(blastSeen, 0);
  EXPECT_GT(pausedSeen, 0) << "a blast holds the game in a hit-stop";
}
