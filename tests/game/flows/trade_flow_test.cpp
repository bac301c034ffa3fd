// The post office's window through the real game: from a saved day with the post-office
// errand under way, in from the street through the post office's door, up to the counter
// and F: the clerk's lines and the window open together, and the game pauses. Through the
// lines, Z opens a buy deal on the first goods (seeds at 20), Up and Right make it 11 and F
// buys them; E turns to the backpack, the pointer picks the seeds' slot, Z opens a sell
// deal, two clicks on the right count button make it 2 and F sells them at 8. Escape
// closes the window and the game runs again.
#include <string>
#include <vector>

#include "flow_fixture.hpp"

using flows::GameRun;

namespace {

void saveDayThree(GameRun& run) {
  ASSERT_EQ(run.run("10 key press right\n12 key press f\nawait room room_opening\n+1 set GameDays 2\n"
                    "+1 set Shortcut true\n+1 key press t\n",
                    80, {}),
            0);
}

const char* kScript =
      "10 key press right\n"
      "12 key press right\n"
      "14 key press f\n"
      "await room room_myroom\n"
      "+40 call startQuest [\"10\"]\n"
      "+10 set target_room 0\n"
      "+0 set target_x 200\n"
      "+0 set target_y 440\n"
      "+0 room room_businessRegion\n"
      "+10 key down up\n"
      "+30 key up up\n"
      "await room room_postOffice\n"
      "+60 key down left\n"
      "+150 key up left\n"
      "+2 key down up\n"
      "+80 key up up\n"
      "+2 key press f\n"
      "+15 key press f\n"
      "+15 key press f\n"
      "+15 key press f\n"
      "+15 key press f\n"
      "+15 key press f\n"
      "+15 key press f\n"
      "+15 key press f\n"
      "+15 key press f\n"
      "+15 key press f\n"
      "+15 key press f\n"
      "+15 key press f\n"
      "+15 key press f\n"
      "+15 key press f\n"
      "+15 key press f\n"
      "+30 key press z\n"
      "+10 key press up\n"
      "+10 key press right\n"
      "+10 key press f\n"
      "+20 key press e\n"
      "+10 mouse move 1000 190\n"
      "+10 key press z\n"
      "+10 mouse move 600 580\n"
      "+5 mouse click left\n"
      "+5 mouse click left\n"
      "+10 key press f\n"
      "+30 key press escape\n";

int seeds(const fw::Value& dump) {
  int n = 0;
  for (const fw::Value& s : dump.get("globals").get("PlayerBackpack").arr())
    if (s.isArray() && s.at(0).str() == "Items_2000") n += static_cast<int>(s.at(1).real());
  return n;
}

TEST(TradeFlow, APostOfficeBuyAndSellByKeysAndPointerChangeMoneyAndBackpack) {
  GameRun run("post_office");
  saveDayThree(run);
  std::vector<long> dumps;
  for (long f = 300; f <= 900; f += 10) dumps.push_back(f);
  ASSERT_EQ(run.run(kScript, 900, dumps), 0);
  long opened = -1, bought = -1, sold = -1, closed = -1;
  for (long f : dumps) {
    const fw::Value d = run.dump(f);
    const bool open = !flows::instancesOf(d, "obj_shop_PostOffice").empty();
    const double money = d.get("globals").get("money").real();
    if (open && opened < 0) opened = f;
    if (money == 280 && bought < 0) bought = f;
    if (money == 296 && sold < 0) sold = f;
    if (!open && sold > 0 && closed < 0) closed = f;
  }
  ASSERT_GT(opened, 0) << "F at the counter opens the window";
  const fw::Value at = run.dump(opened);
  EXPECT_EQ(at.get("room").str(), "room_postOffice");
  EXPECT_TRUE(at.get("globals").get("gamePause").truthy()) << "the game is paused while it is open";
  EXPECT_FALSE(at.get("globals").get("HUD").truthy());
  const int before = seeds(at);
  ASSERT_GT(bought, 0) << "11 seeds at 20 from 500";
  EXPECT_EQ(seeds(run.dump(bought)), before + 11);
  ASSERT_GT(sold, 0) << "2 sold at 8";
  EXPECT_EQ(seeds(run.dump(sold)), before + 9);
  ASSERT_GT(closed, 0) << "Escape closes it";
  const fw::Value after = run.dump(closed);
  EXPECT_FALSE(after.get("globals").get("gamePause").truthy()) << "and the game runs again";
  EXPECT_TRUE(after.get("globals").get("HUD").truthy());
}

}  // namespace
