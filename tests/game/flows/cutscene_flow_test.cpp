// The arrival in the real game: a new game skips the opening, then each cutscene room of the
// arrival by holding F (walking up to the bus in between), and the first morning starts in
// the player's room on day 1 with the game saved. A second run lets the opening play out and
// finds the train station's cutscene playing after it. The skip hint reads on the station's
// light floor.
#include <filesystem>
#include <map>

#include "engine/sprites/image.hpp"
#include "flow_fixture.hpp"

using flows::GameRun;

namespace {

const char* kNewGame = "10 key press right\n12 key press f\nawait room room_opening\n";

// Holds F long enough to skip (180 frame units and a little), then lets go.
std::string skipIn(const char* room) { return std::string("await room ") + room + "\n+5 key down f\n+200 key up f\n"; }

constexpr long kFrames = 3000, kEvery = 20;

bool active(const fw::Value& instance) {
  const fw::Value& a = instance.get("active");
  return !a.isBool() || a.truthy();
}

}  // namespace

TEST(CutsceneFlow, HoldingFThroughTheArrivalReachesTheFirstMorning) {
  GameRun run("cutscene_arrival");
  std::string script = std::string(kNewGame) + "+10 key down f\n+200 key up f\n";
  script += skipIn("room_trainstation_cutScenes");
  // From the platform to the station's way out on the right, then up to the bus's door.
  script += "await room room_trainstation\n+10 key down right\n+320 key up right\n";
  script += "await room room_busstation_cutScenes\n+10 key down right\n+130 key up right\n+1 key down up\n"
            "+30 key up up\n+60 key down f\n+200 key up f\n";
  for (const char* room : {"room_businessRegion_cutScenes", "room_beveragesShop_0_cutScenes",
                           "room_livingroom_1F_cutScenes", "room_livingroom_2F_cutScenes"})
    script += skipIn(room);
  std::vector<long> dumps;
  for (long f = kEvery; f <= kFrames; f += kEvery) dumps.push_back(f);
  ASSERT_EQ(run.run(script, kFrames, dumps), 0);

  // Each cutscene room seen with its clock, and none of them with the HUD or a running clock.
  const std::map<std::string, double> hours = {{"room_trainstation_cutScenes", 10},
                                               {"room_busstation_cutScenes", 11},
                                               {"room_businessRegion_cutScenes", 14},
                                               {"room_beveragesShop_0_cutScenes", 15},
                                               {"room_livingroom_1F_cutScenes", 17}};
  std::map<std::string, bool> seenAtHour;
  std::vector<std::string> order;
  for (long f : dumps) {
    const fw::Value d = run.dump(f);
    const std::string room = d.get("room").str();
    if (order.empty() || order.back() != room) order.push_back(room);
    if (!room.ends_with("_cutScenes")) continue;
    const fw::Value& g = d.get("globals");
    EXPECT_FALSE(g.get("timeFlow").truthy()) << room << " at " << f;
    EXPECT_FALSE(g.get("HUD").truthy()) << room << " at " << f;
    EXPECT_EQ(g.get("GameDays").real(), 0) << room << " at " << f;
    if (auto h = hours.find(room); h != hours.end() && g.get("GameTime").real() == h->second * 3600)
      seenAtHour[room] = true;
  }
  for (const auto& [room, hour] : hours) EXPECT_TRUE(seenAtHour[room]) << room << " at " << hour << ":00";
  const std::vector<std::string> expected = {
      "room_opening",          "room_trainstation_cutScenes",    "room_trainstation",
      "room_busstation_cutScenes", "room_businessRegion_cutScenes", "room_beveragesShop_0_cutScenes",
      "room_livingroom_1F_cutScenes", "room_livingroom_2F_cutScenes", "room_myroom"};
  std::vector<std::string> fromOpening;
  for (const std::string& r : order)
    if (!fromOpening.empty() || r == "room_opening") fromOpening.push_back(r);
  EXPECT_EQ(fromOpening, expected);

  const fw::Value morning = run.dump(kFrames);
  EXPECT_EQ(morning.get("room").str(), "room_myroom");
  EXPECT_EQ(morning.get("globals").get("GameDays").real(), 1);
  EXPECT_TRUE(morning.get("globals").get("timeFlow").truthy());
  EXPECT_TRUE(morning.get("globals").get("HUD").truthy());
  EXPECT_TRUE(flows::instancesOf(morning, "obj_cutscene").empty());
  const auto players = flows::instancesOf(morning, "obj_player");
  ASSERT_EQ(players.size(), 1u);
  EXPECT_TRUE(active(players[0]));
  EXPECT_EQ(players[0].get("x").real(), 144);
  EXPECT_EQ(players[0].get("y").real(), 120);
  EXPECT_TRUE(std::filesystem::exists(run.storage() / "save.ssave"));
}

TEST(CutsceneFlow, TheOpeningPlayedOutLeadsIntoTheTrainStation) {
  GameRun run("cutscene_after_opening");
  ASSERT_EQ(run.run(kNewGame, 5900, {5900}), 0);
  const fw::Value d = run.dump(5900);
  EXPECT_EQ(d.get("room").str(), "room_trainstation_cutScenes");
  EXPECT_EQ(d.get("globals").get("GameTime").real(), 10 * 3600);
  EXPECT_EQ(flows::instancesOf(d, "obj_cutscene").size(), 1u);
  EXPECT_EQ(flows::instancesOf(d, "obj_train_cutscene").size(), 1u);
}

// The white hint and its bar stand on a dark plate: over the station's pale paving, most of
// the hint's corner of the screen is dark while F is held, and white text shows on it.
TEST(CutsceneFlow, TheSkipHintReadsOnTheStationsLightFloor) {
  GameRun run("cutscene_skip_hint");
  const auto png = run.dir() / "hint.png";
  const std::string script = std::string(kNewGame) + "+10 key down f\n+200 key up f\n" +
                             "await room room_trainstation_cutScenes\n+5 key down f\n+120 key up f\n";
  ASSERT_EQ(run.run(script, 301, {300}, {"--screenshot 300:" + png.string()}), 0);
  const fw::Value d = run.dump(300);
  ASSERT_EQ(d.get("room").str(), "room_trainstation_cutScenes");
  ASSERT_EQ(flows::instancesOf(d, "obj_cutscene").size(), 1u);
  fw::Image img;
  std::string err;
  ASSERT_TRUE(fw::loadPng(png.string(), img, &err)) << err;
  // The Chinese hint: text from x 1120, the key glyph from 1190, the bar at y 680 to 692.
  int dark = 0, white = 0, all = 0;
  for (int y = 644; y < 698; ++y)
    for (int x = 1112; x < 1228; ++x) {
      const fw::Rgba p = img.at(x, y);
      const int light = (p.r + p.g + p.b) / 3;
      ++all;
      if (light < 110) ++dark;
      if (p.r > 235 && p.g > 235 && p.b > 235) ++white;
    }
  EXPECT_GT(dark, all / 2) << "the hint's plate";
  EXPECT_GT(white, 40) << "the hint's text and bar";
}

