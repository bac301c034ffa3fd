// Nights on floors other than the random one, driven headless: the shipped level played by
// its fixed layout when its row says "Random" 0, and the room that stands the earlier
// generator that lays out another floor on T.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tests/game/flows/flow_fixture.hpp"

namespace {

namespace fs = std::filesystem;

std::multiset<std::pair<double, double>> gatePlaces(const fw::Value& dump) {
  std::multiset<std::pair<double, double>> out;
  for (const fw::Value& g : flows::instancesOf(dump, "obj_gate")) out.emplace(g.get("x").real(), g.get("y").real());
  return out;
}

// A data folder whose settings table has level "34"'s "Random" set to 0.
fs::path dataWithFixedLevel(const fs::path& root) {
  const fs::path out = flows::dataFolderWithout(root, "CSVtest.csv");
  std::string csv = flows::slurp(flows::sourceDir() / "data" / "CSVtest.csv");
  const std::size_t row = csv.find("\n34,");
  // The row's "Random" cell is its 21st: after twenty commas.
  std::size_t at = row + 1;
  for (int commas = 0; commas < 20; ++commas) at = csv.find(',', at) + 1;
  csv.replace(at, csv.find(',', at) - at, "0");
  std::ofstream(out / "data" / "CSVtest.csv") << csv;
  return out;
}

}  // namespace

// The shipped tree: the lobby, the cubicles, the reward and meeting rooms, the exit; five
// rooms joined by four hallways, so eight gates, on every seed.
TEST(FixedFloorFlow, TheShippedLevelOfRandomZeroPlaysItsFiveRooms) {
  for (const char* seed : {"3", "11"}) {
    SCOPED_TRACE(seed);
    flows::GameRun run(std::string("fixed_floor_") + seed);
    const fs::path data = dataWithFixedLevel(run.dir());
    ASSERT_EQ(run.run(flows::kToTheNight, 401, {400}, {"--data " + data.string(), "--seed " + std::string(seed)}), 0);
    const fw::Value d = run.dump(400);
    ASSERT_EQ(d.get("room").str(), "room_Dungeon");
    EXPECT_EQ(gatePlaces(d).size(), 8u);
    EXPECT_EQ(flows::instancesOf(d, "obj_export").size(), 1u) << "the exit of the elevator room";
    EXPECT_EQ(flows::instancesOf(d, "obj_player_dungeonGame").size(), 1u);
  }
}

// room_Dungeon_old4 after the night has begun: a floor of its own; T lays out another, and
// the first floor's gates stay where they stood.
TEST(FixedFloorFlow, TheEarlierGeneratorsRoomLaysOutMoreFloorOnT) {
  flows::GameRun run("old4_floor");
  const std::string script = std::string(flows::kToTheNight) +
                             "+30 room room_Dungeon_old4\nawait room room_Dungeon_old4\n+200 key press t\n";
  std::vector<long> frames;
  for (long f = 100; f < 700; f += 20) frames.push_back(f);
  ASSERT_EQ(run.run(script, 700, frames), 0);
  // The first frame in the room, and the last.
  long first = -1;
  for (long f : frames)
    if (run.dump(f).get("room").str() == "room_Dungeon_old4") {
      first = f;
      break;
    }
  ASSERT_GT(first, 0);
  ASSERT_LT(first, 400) << "T comes 200 frames after the room";
  const fw::Value before = run.dump(first), after = run.dump(frames.back());
  ASSERT_EQ(after.get("room").str(), "room_Dungeon_old4");
  EXPECT_EQ(flows::instancesOf(after, "obj_randomDungeon_old4").size(), 1u);
  const auto one = gatePlaces(before), both = gatePlaces(after);
  ASSERT_GE(one.size(), 6u);
  EXPECT_GT(both.size(), one.size());
  EXPECT_TRUE(std::includes(both.begin(), both.end(), one.begin(), one.end())) << "the first floor's gates stay";
}
