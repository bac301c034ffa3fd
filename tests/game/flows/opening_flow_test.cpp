// A new game's opening story in the real game: it keeps the HUD, the clock and the player
// away while it plays, and hands over to its wipe at the end, played out or skipped; the
// wipe brings the arrival's first cutscene room, the train station.
#include "flow_fixture.hpp"

using flows::GameRun;

namespace {

const char* kNewGame = "10 key press right\n12 key press f\nawait room room_opening\n";

bool active(const fw::Value& instance) {
  const fw::Value& a = instance.get("active");
  return !a.isBool() || a.truthy();
}

void expectStoryPlaying(const fw::Value& dump) {
  EXPECT_EQ(dump.get("room").str(), "room_opening");
  EXPECT_EQ(flows::instancesOf(dump, "obj_opening").size(), 1u);
  EXPECT_TRUE(flows::instancesOf(dump, "obj_transition").empty());
  EXPECT_FALSE(dump.get("globals").get("HUD").truthy());
  EXPECT_FALSE(dump.get("globals").get("HUD_taskbar").truthy());
  EXPECT_FALSE(dump.get("globals").get("timeFlow").truthy());
  for (const fw::Value& p : flows::instancesOf(dump, "obj_player")) EXPECT_FALSE(active(p));
  for (const fw::Value& n : flows::instancesOf(dump, "oNumroll")) EXPECT_FALSE(active(n));
}

}  // namespace

TEST(OpeningFlow, HoldingFForThreeSecondsEndsTheStoryWithOneWipe) {
  GameRun run("opening_skip");
  // The room arrives near frame 43; F goes down 10 frames later and stays down.
  ASSERT_EQ(run.run(std::string(kNewGame) + "+10 key down f\n+400 key up f\n", 420, {200, 250, 300, 330, 420}), 0);
  expectStoryPlaying(run.dump(200));  // still holding: 2.5 seconds in
  EXPECT_EQ(flows::instancesOf(run.dump(250), "obj_transition").size(), 1u);
  // The wipe uncovers the train station's cutscene room on day 0, its runner playing the
  // arrival's first step; the hold kept down makes no second wipe.
  for (long f : {330L, 420L}) EXPECT_TRUE(flows::instancesOf(run.dump(f), "obj_transition").empty()) << f;
  const fw::Value& arrival = run.dump(420);
  EXPECT_EQ(arrival.get("room").str(), "room_trainstation_cutScenes");
  EXPECT_EQ(arrival.get("globals").get("GameDays").real(), 0);
  EXPECT_EQ(arrival.get("globals").get("cutScenrs_current_key").str(), "opening");
  EXPECT_EQ(flows::instancesOf(arrival, "obj_cutscene").size(), 1u);
  for (const fw::Value& p : flows::instancesOf(arrival, "obj_player")) EXPECT_FALSE(active(p));
}

TEST(OpeningFlow, PlayedToItsEndTheStoryWipesAfterTheTenthPage) {
  GameRun run("opening_full");
  ASSERT_EQ(run.run(kNewGame, 5560, {3000, 5440, 5540}), 0);
  expectStoryPlaying(run.dump(3000));
  expectStoryPlaying(run.dump(5440));
  EXPECT_EQ(flows::instancesOf(run.dump(5540), "obj_transition").size(), 1u);
}
