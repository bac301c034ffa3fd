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

const char* kToTheNight =
    "10 key press right\n12 key press f\nawait room room_opening\n+1 set GameDays 3\n+1 set GameTime 93600\n"
    "await room room_Dungeon\n";

bool isEnemy(const fw::Value& v) {
  if (!v.isString()) return false;
  for (const char* p : {"obj_enemy", "obj_boss", "obj_boxingCat", "obj_stupidChameleon", "obj_shootingFrog",
                        "obj_garbageBin"})
    if (v.str().rfind(p, 0) == 0) return true;
  return false;
}

fs::path bombData(const fs::path& root) {
  const fs::path src = flows::sourceDir(), out = flows::dataFolderWithout(root, "DungeonRoomData.json");
  fw::Value doc = fw::files::parseJson(flows::slurp(src / "data" / "DungeonRoomData.json"), "prefabs");
  for (auto& [type, pool] : doc.rec()) {
    if (type == "Date" || !pool.isRecord()) continue;
    for (auto& [name, grid] : pool.rec()) {
      if (!grid.isArray()) continue;
      int px = -1, py = -1;
      for (std::size_t x = 0; x < grid.arr().size(); ++x)
        for (std::size_t y = 0; y < grid.arr()[x].arr().size(); ++y) {
          fw::Value& cell = grid.arr()[x].arr()[y];
          if (isEnemy(cell.arr().at(6))) cell.arr()[6] = fw::Value(0);
          if (cell.arr().at(6).isString() && cell.arr()[6].str() == "obj_playerCreater") px = int(x), py = int(y);
        }
      if (type != "start" || px < 0) continue;
      // A bomb stands on the cell above the point it is placed at: the row of the shot.
      for (int dx : {4, 5}) grid.arr().at(std::size_t(px + dx)).arr().at(std::size_t(py)).arr()[6] = fw::Value("obj_bomb");
    }
  }
  std::ofstream(out / "data" / "DungeonRoomData.json") << fw::files::toJson(doc);
  return out;
}

}  // namespace

TEST(BombFlow, OneShotBlowsUpBothBombsWithAHitStop) {
  flows::GameRun run("bombs");
  const fs::path data = bombData(run.dir());
  const std::string script = std::string(kToTheNight) +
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
