// The stamp boss, driven headless: a new game taken to the night office on a copy of the game's
// data whose first room is the boss room, the boss near its top and the player's start some
// cells below it (the other rooms emptied of bosses and exits). Far below, the stamp stays put while its
// gloves take turns slamming down; close below, it jumps at once and its crack lies where the
// player stood.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/game/flows/flow_fixture.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kBossColumn = 12, kBossRow = 3;

// A data folder beside the run: the game's assets and rooms as they are, its data files as
// they are but the room prefabs, whose first room is the boss room with the boss at
// (kBossColumn, kBossRow) and the player's start `cellsBelow` cells under it.
fs::path stampFightData(const fs::path& root, int cellsBelow) {
  const fs::path src = flows::sourceDir(), out = flows::dataFolderWithout(root, "DungeonRoomData.json");
  fw::Value doc = fw::files::parseJson(flows::slurp(src / "data" / "DungeonRoomData.json"), "prefabs");
  auto isBoss = [](const fw::Value& v) { return v.isString() && v.str().rfind("obj_boss", 0) == 0; };
  auto isExit = [](const fw::Value& v) { return v.isString() && v.str() == "obj_export"; };
  // No other room holds a boss, nor an exit of its own: the only exit is the one the boss leaves.
  for (auto& [type, pool] : doc.rec()) {
    if (type == "Date" || !pool.isRecord()) continue;
    for (auto& [name, grid] : pool.rec())
      if (grid.isArray())
        for (fw::Value& column : grid.arr())
          for (fw::Value& cell : column.arr())
            if (isBoss(cell.arr().at(6)) || isExit(cell.arr().at(6))) cell.arr()[6] = fw::Value(0);
  }
  fw::Value grid = fw::files::parseJson(fw::files::toJson(
      fw::files::parseJson(flows::slurp(src / "data" / "DungeonRoomData.json"), "prefabs").get("boss").get("boss_stamp")));
  for (fw::Value& column : grid.arr())
    for (fw::Value& cell : column.arr())
      if (isBoss(cell.arr().at(6))) cell.arr()[6] = fw::Value(0);
  grid.arr().at(kBossColumn).arr().at(kBossRow).arr()[6] = fw::Value("obj_boss_stamp");
  grid.arr().at(kBossColumn).arr().at(kBossRow + cellsBelow).arr()[6] = fw::Value("obj_playerCreater");
  fw::Value start = fw::Value::record();
  start.rec().set("start_stampFight", grid);
  doc.rec().set("start", start);
  fw::Value place = fw::files::parseJson(fw::files::toJson(doc.get("Date").get("boss_stamp")));
  place.rec().set("enter_dir", fw::Value::array({0, 1, 2, 3}));
  place.rec().set("exit_dir", fw::Value::array({0, 1, 2, 3}));
  doc.get("Date").rec().set("start_stampFight", place);
  std::ofstream(out / "data" / "DungeonRoomData.json") << fw::files::toJson(doc);
  return out;
}

// The one instance of an object in a dump (undefined when there is none or more than one).
fw::Value one(const fw::Value& dump, const std::string& object) {
  const auto list = flows::instancesOf(dump, object);
  return list.size() == 1 ? list[0] : fw::Value();
}

TEST(StampBossFlow, FarBelowTheStampStaysWhileItsGlovesSlamInTurnsEvery180Steps) {
  flows::GameRun run("stamp_far");
  const fs::path data = stampFightData(run.dir(), 13);
  std::vector<long> frames;
  for (long f = 100; f <= 1000; f += 10) frames.push_back(f);
  ASSERT_EQ(run.run(flows::kToTheNight, 1001, frames, {"--data " + data.string()}), 0);
  std::vector<std::pair<long, char>> drops;  // the first dump showing each glove falling
  std::string lastState[2];
  int fights = 0;
  for (long f : frames) {
    const fw::Value d = run.dump(f);
    if (d.get("room").str() != "room_Dungeon") continue;
    const fw::Value boss = one(d, "obj_boss_stamp");
    ASSERT_FALSE(boss.isUndefined()) << "frame " << f;
    ++fights;
    EXPECT_TRUE(boss.get("state").str() == "create" || boss.get("state").str() == "idle")
        << "frame " << f << ": " << boss.get("state").str();
    int i = 0;
    for (const char* glove : {"obj_boss_stamp_leftHand", "obj_boss_stamp_rightHand"}) {
      const fw::Value h = one(d, glove);
      ASSERT_FALSE(h.isUndefined()) << glove;
      const std::string s = h.get("state").str();
      if (s == "falling" && lastState[i] != "falling") drops.emplace_back(f, i == 0 ? 'L' : 'R');
      lastState[i++] = s;
    }
  }
  ASSERT_GT(fights, 40);
  ASSERT_GE(drops.size(), 3u);
  for (std::size_t k = 1; k < drops.size(); ++k) {
    EXPECT_NE(drops[k].second, drops[k - 1].second) << "the gloves take turns";
    EXPECT_NEAR(drops[k].first - drops[k - 1].first, 180, 10) << "a drop every 180 steps (seen every 10)";
  }
}

TEST(StampBossFlow, CloseBelowTheStampJumpsAtOnceAndCracksTheFloorWhereThePlayerStood) {
  flows::GameRun run("stamp_close");
  const fs::path data = stampFightData(run.dir(), 4);
  std::vector<long> frames;
  for (long f = 100; f <= 450; f += 5) frames.push_back(f);
  const fs::path shot = run.dir() / "stamp_landing.png";
  ASSERT_EQ(run.run(flows::kToTheNight, 451, frames, {"--data " + data.string(), "--screenshot 300:" + shot.string()}), 0);
  EXPECT_TRUE(fs::exists(shot));
  long idleSeen = -1, risingSeen = -1;
  double standX = 0, standY = 0;
  fw::Value crack;
  for (long f : frames) {
    const fw::Value d = run.dump(f);
    if (d.get("room").str() != "room_Dungeon") continue;
    const fw::Value boss = one(d, "obj_boss_stamp");
    ASSERT_FALSE(boss.isUndefined());
    const std::string s = boss.get("state").str();
    if (s == "idle" && idleSeen < 0) idleSeen = f;
    if (s == "rising" && risingSeen < 0) {
      risingSeen = f;
      const fw::Value p = one(d, "obj_player_dungeonGame");
      ASSERT_FALSE(p.isUndefined());
      standX = p.get("x").real();
      standY = p.get("y").real();
    }
    crack = one(d, "obj_boss_stamp_crack");
    if (!crack.isUndefined()) break;
  }
  ASSERT_GT(risingSeen, 0) << "it jumped";
  EXPECT_TRUE(idleSeen < 0 || risingSeen - idleSeen <= 5) << "at once after its fade-in";
  EXPECT_GT(risingSeen, 100) << "seen from its fade-in on";
  ASSERT_FALSE(crack.isUndefined());
  EXPECT_NEAR(crack.get("x").real(), standX, 1);
  EXPECT_NEAR(crack.get("y").real(), standY, 1);
}

}  // namespace

namespace {

TEST(StampBossFlow, OneStrongBobaEndsTheFightAndLeavesOnlyTheExitWhereTheStampStood) {
  flows::GameRun run("stamp_defeat");
  const fs::path data = stampFightData(run.dir(), 13);
  // Aim straight up at the stamp, make the boba strong enough to end it through its half-damage
  // shield (2 x 150 / 2 = 150 > 100), and fire once when its fade-in is over.
  const std::string script = std::string(flows::kToTheNight) +
                             "+1 set attributePromotion {\"damage\": 150}\n+1 mouse move 640 0\n"
                             "+130 mouse click left\n";
  const std::vector<long> frames = {250, 600};
  const fs::path shot = run.dir() / "stamp_defeated.png";
  ASSERT_EQ(run.run(script, 601, frames, {"--data " + data.string(), "--screenshot 600:" + shot.string()}), 0);
  EXPECT_TRUE(fs::exists(shot));
  const fw::Value before = run.dump(250), after = run.dump(600);
  ASSERT_EQ(after.get("room").str(), "room_Dungeon");
  const fw::Value boss = one(before, "obj_boss_stamp");
  ASSERT_FALSE(boss.isUndefined()) << "alive before the shot";
  EXPECT_EQ(flows::instancesOf(after, "obj_boss_stamp").size(), 0u);
  const fw::Value exit = one(after, "obj_export");
  ASSERT_FALSE(exit.isUndefined()) << "one exit";
  EXPECT_DOUBLE_EQ(exit.get("x").real(), boss.get("x").real());
  EXPECT_DOUBLE_EQ(exit.get("y").real(), boss.get("y").real());
  for (const char* gone : {"obj_boss_stamp_leftHand", "obj_boss_stamp_rightHand", "obj_boss_drawShadow",
                           "obj_boss_stamp_crack", "obj_boss_stamp_leftHandCrack", "obj_boss_stamp_rightHandCrack",
                           "obj_souls", "obj_restore", "obj_item_ingredient"})
    EXPECT_EQ(flows::instancesOf(after, gone).size(), 0u) << gone;
  const fw::Value g = after.get("globals");
  EXPECT_TRUE(g.get("defeatBoss").truthy());
  EXPECT_EQ(g.get("enemyDefeat").real(), 1);
}

}  // namespace
