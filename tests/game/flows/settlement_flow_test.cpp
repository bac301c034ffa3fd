// The business day's end in the real game: the shop day of shop_day_flow_test (one house milk
// tea served), its settlement revealed step by step, and F on the continue button back to the
// preparation room, off work.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/game/flows/flow_fixture.hpp"

using flows::GameRun;

namespace {

// The shop day up to the hand-over (see shop_day_flow_test.cpp); then F every 20 frames once
// the day can have closed: presses during the reveal do nothing, the first one after it leaves.
std::string script(bool pressToLeave = true) {
  std::string s =
      "10 key press right\n12 key press f\nawait room room_opening\n"
      "+60 set ComfortValue 0\n+0 set FurnitureData_beveragesShop {}\n+1 call beveragesShop_start\n"
      "await room room_beveragesShop_0\n"
      "+40 key press f\n+20 key press f\n+20 key press f\n+20 key press f\n"
      "+20 key down left\n+68 key up left\n+1 key down up\n+12 key up up\n+5 key press f\n"
      "+5 key down right\n+28 key up right\n+5 key press f\n"
      "+5 key down right\n+28 key up right\n+5 key press f\n"
      "+5 key down down\n+30 key up down\n+5 key down left\n+84 key up left\n+5 key press f\n"
      "+10 key press f\n+10 key press f\n"
      "+5 key down right\n+9 key up right\n+420 key press f\n";
  if (pressToLeave)
    for (long f = 4660; f <= 5400; f += 20) s += std::to_string(f) + " key press f\n";
  return s;
}

std::string screenState(const fw::Value& dump) {
  const auto screens = flows::instancesOf(dump, "obj_settlement_beveragesShop");
  return screens.empty() ? "" : screens[0].get("state").str();
}

TEST(SettlementFlow, TheDaysResultIsRevealedThenFLeadsBackToThePreparationRoomOffWork) {
  GameRun run("settlement");
  std::vector<long> frames;
  for (long f = 4400; f <= 6000; f += 5) frames.push_back(f);
  ASSERT_EQ(run.run(script(), 6000, frames), 0);

  // The reveal's steps in order, ending with the button waiting (a press may end it sooner).
  std::vector<std::string> seen;
  std::optional<long> home;
  for (long f : frames) {
    const fw::Value d = run.dump(f);
    const std::string s = screenState(d);
    if (!s.empty() && (seen.empty() || seen.back() != s)) seen.push_back(s);
    if (!home && d.get("room").str() == "room_beveragesShop_0_preparation") home = f;
  }
  ASSERT_FALSE(seen.empty()) << "the day never settled";
  EXPECT_EQ(seen.front(), "served");
  const std::vector<std::string> order{"served", "bar", "hearts", "revenue", "best", "waiting", "leaving"};
  std::size_t at = 0;
  for (const std::string& s : seen) {
    while (at < order.size() && order[at] != s) ++at;
    EXPECT_LT(at, order.size()) << s << " out of order";
  }
  EXPECT_EQ(seen.back(), "leaving");

  ASSERT_TRUE(home) << "F never left the settlement";
  // Settled only once the wipe is done: the player stands at (156, 64), off work.
  long settledIn = *home;
  for (long f : frames)
    if (f >= *home && flows::instancesOf(run.dump(f), "obj_transition").empty()) {
      settledIn = f;
      break;
    }
  const fw::Value d = run.dump(settledIn);
  const auto players = flows::instancesOf(d, "obj_player");
  ASSERT_EQ(players.size(), 1u);
  EXPECT_EQ(players[0].get("x").real(), 156);
  EXPECT_EQ(players[0].get("y").real(), 64);
  EXPECT_TRUE(d.get("globals").get("guideUI_offWork").truthy());
  EXPECT_TRUE(flows::instancesOf(d, "obj_settlement_beveragesShop").empty());
  EXPECT_FALSE(d.get("globals").get("gamePause").truthy()) << "the shop's pause ended with its room";
}

// With the whole result shown and the button waiting (the hearts, the served drinks and the
// best recipe drawn, its background animating), no step or draw event adds to the dump's list
// of look-ups by name: the screen's pictures are kept indexes.
TEST(SettlementFlow, WaitingOnTheButtonNoStepOrDrawEventLooksUpANameEachFrame) {
  GameRun run("settlement_by_name");
  ASSERT_EQ(run.run(script(false), 5400, {5000, 5400}), 0);
  const fw::Value early = run.dump(5000), late = run.dump(5400);
  ASSERT_EQ(screenState(early), "waiting");
  ASSERT_EQ(screenState(late), "waiting");
  ASSERT_TRUE(late.get("byNameInEvents").isArray());
  for (const std::string& grown : flows::byNameGrown(early, late)) ADD_FAILURE() << grown;
}

}  // namespace
