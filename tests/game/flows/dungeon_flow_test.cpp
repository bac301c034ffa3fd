// A night in the dungeon, driven headless: a new game whose clock is set to 26:00 on day 3 is
// taken to room_Dungeon, which holds one run controller, one floor and one minimap, with the
// town player asleep, the run's counters from 0 and a gate at each end of every hallway; the
// run's seed decides the floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "tests/game/flows/flow_fixture.hpp"

namespace {

// The gates' places, sorted: the floor's signature.
std::vector<std::pair<double, double>> gates(const fw::Value& dump) {
  std::vector<std::pair<double, double>> out;
  for (const fw::Value& g : flows::instancesOf(dump, "obj_gate")) out.emplace_back(g.get("x").real(), g.get("y").real());
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

TEST(DungeonFlow, TheClockAtTwentySixBringsANightFloorWithItsControllersAndGates) {
  flows::GameRun run("dungeon_night");
  ASSERT_EQ(run.run(flows::kToTheNight, 620, {600},
                    {"--screenshot 600:" + (run.dir() / "night.png").string()}),
            0);
  const fw::Value d = run.dump(600);
  ASSERT_EQ(d.get("room").str(), "room_Dungeon");
  for (const char* one : {"obj_dungeonGame", "obj_randomDungeon", "obj_miniMap"})
    EXPECT_EQ(flows::instancesOf(d, one).size(), 1u) << one;
  const auto town = flows::instancesOf(d, "obj_player");
  ASSERT_EQ(town.size(), 1u);
  EXPECT_FALSE(town[0].get("active").isUndefined() || town[0].get("active").truthy()) << "asleep for the run";
  const fw::Value g = d.get("globals");
  EXPECT_FALSE(g.get("timeFlow").truthy());
  EXPECT_EQ(g.get("clearRooms").real(), 0);
  EXPECT_EQ(g.get("enemyDefeat").real(), 0);
  EXPECT_EQ(g.get("knockbackCD").real(), 2);
  EXPECT_GT(g.get("GameTime_dungeon").real(), 0);
  EXPECT_LT(g.get("GameTime_dungeon").real(), 10) << "counted from this run's start";
  // Two gates a hallway, each on whole cells: a north-south pair shares its x, an east-west
  // pair stands three cells apart across the hallway's rows.
  const auto places = gates(d);
  ASSERT_GE(places.size(), 6u);
  EXPECT_EQ(places.size() % 2, 0u);
  std::multiset<std::pair<double, double>> left(places.begin(), places.end());
  while (!left.empty()) {
    const auto a = *left.begin();
    left.erase(left.begin());
    EXPECT_EQ(std::fmod(a.first, 16), 0);
    EXPECT_EQ(std::fmod(a.second, 16), 0);
    auto partner = std::find_if(left.begin(), left.end(), [&](const auto& b) {
      return (b.first == a.first && b.second != a.second) || std::abs(b.second - a.second) == 48;
    });
    ASSERT_NE(partner, left.end()) << "a gate without its hallway's other end at " << a.first << ", " << a.second;
    left.erase(partner);
  }
  EXPECT_TRUE(std::filesystem::exists(run.dir() / "night.png"));
}

TEST(DungeonFlow, OneSeedGivesOneFloorAndAnotherSeedAnother) {
  std::vector<std::vector<std::pair<double, double>>> floors;
  for (const char* seed : {"11", "11", "12"}) {
    flows::GameRun run(std::string("dungeon_seed_") + seed + std::to_string(floors.size()));
    ASSERT_EQ(run.run(flows::kToTheNight, 560, {550}, {std::string("--seed ") + seed}), 0);
    floors.push_back(gates(run.dump(550)));
    ASSERT_FALSE(floors.back().empty());
  }
  EXPECT_EQ(floors[0], floors[1]);
  EXPECT_NE(floors[0], floors[2]);
}

// Each dump lists what step and draw events have looked up by name since the run began, with
// how often. On the floor, standing and walking (the gates, the gun following the player, the
// HUD, the minimap and the control hints drawn every frame), no event adds to that list: they
// reach what they read by handles, typed fields and kept indexes.
TEST(DungeonFlow, OnTheFloorNoStepOrDrawEventLooksUpANameEachFrame) {
  flows::GameRun run("dungeon_by_name");
  const std::string script = std::string(flows::kToTheNight) +
                             "+30 key down s\n+40 key up s\n+5 key down d\n+60 key up d\n+5 key down w\n"
                             "+90 key up w\n+5 key down a\n+60 key up a\n";
  ASSERT_EQ(run.run(script, 900, {450, 900}), 0);
  const fw::Value early = run.dump(450), late = run.dump(900);
  ASSERT_EQ(early.get("room").str(), "room_Dungeon");
  ASSERT_EQ(late.get("room").str(), "room_Dungeon");
  ASSERT_TRUE(late.get("byNameInEvents").isArray());
  for (const std::string& grown : flows::byNameGrown(early, late)) ADD_FAILURE() << grown;
}
