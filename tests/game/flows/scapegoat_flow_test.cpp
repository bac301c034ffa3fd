// A scapegoat in the night's first room, driven headless on a copy of the game's data whose
// start room also holds one scapegoat four cells east of the player's start (the other rooms
// emptied of enemies): it fades in, chases the player standing still, warns, and dashes; or,
// shot once by a strengthened boba during its warning, it dies and leaves its souls.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/game/flows/flow_fixture.hpp"

namespace {

namespace fs = std::filesystem;

// The game's data with every enemy taken out of the nights, and one scapegoat four cells east
// of the player's start.
fs::path scapegoatData(const fs::path& root) { return flows::dataWithQuietNights(root, {{4, "obj_enemy_scapegoat"}}); }

fw::Value one(const fw::Value& dump, const std::string& object) {
  const auto list = flows::instancesOf(dump, object);
  return list.size() == 1 ? list[0] : fw::Value();
}

}  // namespace

TEST(ScapegoatFlow, ItFadesInChasesTwoAndAHalfSecondsWarnsTwoAndDashes) {
  flows::GameRun run("scapegoat");
  const fs::path data = scapegoatData(run.dir());
  std::vector<long> frames;
  for (long f = 60; f <= 700; f += 2) frames.push_back(f);
  // Pictures of the warning and of the dash, to look at.
  const fs::path warning = run.dir() / "scapegoat_warning.png", dash = run.dir() / "scapegoat_dash.png";
  ASSERT_EQ(run.run(flows::kToTheNight, 701, frames,
                    {"--data " + data.string(), "--screenshot 380:" + warning.string(),
                     "--screenshot 470:" + dash.string()}),
            0);
  EXPECT_TRUE(fs::exists(warning));
  EXPECT_TRUE(fs::exists(dash));
  // The frames at which the goat was first seen in each state.
  std::vector<std::pair<std::string, long>> seen;
  for (long f : frames) {
    const fw::Value d = run.dump(f);
    if (d.get("room").str() != "room_Dungeon") continue;
    const fw::Value goat = one(d, "obj_enemy_scapegoat");
    ASSERT_FALSE(goat.isUndefined()) << "frame " << f;
    const std::string s = goat.get("state").str();
    if (seen.empty() || seen.back().first != s) seen.emplace_back(s, f);
  }
  auto at = [&](const std::string& s) {
    for (const auto& [name, f] : seen)
      if (name == s) return f;
    return -1L;
  };
  ASSERT_GE(seen.size(), 4u);
  EXPECT_EQ(seen[0].first, "create");
  ASSERT_GT(at("tracking"), 0) << "it chases the player four cells away";
  EXPECT_NEAR(at("tracking") - seen[0].second, 50, 3) << "a fade-in of 50 frame units";
  ASSERT_GT(at("idle_warning"), 0);
  EXPECT_NEAR(at("idle_warning") - at("tracking"), 151, 3) << "2.5 s of chasing";
  ASSERT_GT(at("attack_start"), 0);
  EXPECT_NEAR(at("attack_start") - at("idle_warning"), 120, 3) << "2 s of warning";
  EXPECT_GT(at("attack"), at("attack_start")) << "then the dash";
}

// With the player's bullets made twenty times as strong, one boba fired at the goat during
// its warning kills it: it leaves its souls, which fly to the player, and the start room,
// whose one enemy it was, counts as cleared.
TEST(ScapegoatFlow, OneStrongBobaInTheWarningKillsItForItsSoulsAndAClearedRoom) {
  flows::GameRun run("scapegoat_kill");
  const fs::path data = scapegoatData(run.dir());
  // The goat stands east of the player from its warning on (about 200 frames into the night).
  const std::string script = std::string(flows::kToTheNight) +
                             "+1 set attributePromotion {\"damage\": 20}\n"
                             "+200 mouse move 1100 345\n"
                             "+30 mouse click left\n";
  std::vector<long> frames;
  for (long f = 100; f <= 700; f += 4) frames.push_back(f);
  ASSERT_EQ(run.run(script, 701, frames, {"--data " + data.string()}), 0);
  long died = -1, soulsSeen = -1;
  for (long f : frames) {
    const fw::Value d = run.dump(f);
    if (d.get("room").str() != "room_Dungeon") continue;
    const fw::Value goat = one(d, "obj_enemy_scapegoat");
    if (died < 0 && goat.isUndefined()) died = f;
    if (died < 0) {
      const std::string s = goat.get("state").str();
      EXPECT_TRUE(s != "attack" && s != "attack_end") << "killed before its dash, frame " << f << ": " << s;
    }
    if (soulsSeen < 0 && !flows::instancesOf(d, "obj_souls").empty()) soulsSeen = f;
  }
  ASSERT_GT(died, 0) << "one boba killed it";
  EXPECT_GE(soulsSeen, died - 4) << "its souls left where it died";
  const fw::Value g = run.dump(frames.back()).get("globals");
  EXPECT_EQ(g.get("enemyDefeat").real(), 1);
  EXPECT_EQ(g.get("clearRooms").real(), 1);
  EXPECT_EQ(g.get("getSouls").real(), 5) << "the souls reached the player";
}
