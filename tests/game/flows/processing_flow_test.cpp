// The workshop behind the shop through the real game: from a saved day, through the
// preparation room's workshop door, numpad + (the developer key, with Shortcut) opens the
// grinder over the running clock; F on the first material slot opens the count picker, Up
// and F queue the most it offers; K held runs the clock until the first unit is ground; the
// queue field cancelled refunds the rest; the products go into the backpack; Escape closes
// the panel and the door leads back out. Numpad - opens the mixer: a click on a table, two
// on gear 1, F held into the window and let go: one boba drops and the gear buttons are back;
// Escape closes it without opening the book.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "flow_fixture.hpp"

using flows::GameRun;

namespace {

// A save of day 3 (a new game, the day-end key twice).
void saveDayThree(GameRun& run) {
  ASSERT_EQ(run.run("10 key press right\n12 key press f\nawait room room_opening\n+1 set GameDays 2\n"
                    "+1 set Shortcut true\n+1 key press t\n",
                    80, {}),
            0);
}

// Continue into the player's room, the shop's guide behind us, then into the preparation
// room beside the workshop door and up through it.
const char* kToTheWorkshop =
    "10 key press right\n12 key press right\n14 key press f\nawait room room_myroom\n"
    "+10 set Shortcut true\n+0 set guideUI_beveragesShop_1 true\n+0 set guideUI_beveragesShop_2 true\n"
    "+0 set guideUI_offWork true\n+1 set target_room 0\n+0 set target_x 40\n+0 set target_y 52\n"
    "+0 room room_beveragesShop_0_preparation\nawait room room_beveragesShop_0_preparation\n"
    "+30 key down up\n+40 key up up\nawait room room_processingRoom\n";

std::string emptySlotsAfter(const std::string& first, int n) {
  std::string s = "[" + first;
  for (int i = 1; i < n; ++i) s += ",-1";
  return s + "]";
}

fw::Value slot(const fw::Value& dump, const char* store, int i) { return dump.get("globals").get(store).at(i); }
int countOf(const fw::Value& slots, const std::string& id) {
  int n = 0;
  for (const fw::Value& s : slots.arr())
    if (s.isArray() && s.at(0).str() == id) n += static_cast<int>(s.at(1).real());
  return n;
}

TEST(ProcessingFlow, TheGrinderQueuesGrindsCancelsAndHandsOverThroughItsKeys) {
  GameRun run("grinder");
  saveDayThree(run);
  std::string script = kToTheWorkshop;
  script += "+30 set warehouse_grinding_materials " + emptySlotsAfter("[\"Items_0500\",30]", 24) + "\n";
  script +=
      "+1 key press add\n+20 key press f\n+20 key press up\n+2 key press f\n"  // picker, Up, F: the maximum
      "+30 key down k\n+65 key up k\n"                                          // an hour of game time
      "+10 key press left\n+2 key press left\n+2 key press left\n+2 key press f\n"  // field 0 cancelled
      "+10 key press down\n+2 key press f\n"                                    // the product slot below it
      "+10 key press escape\n+20 key down down\n+60 key up down\n";
  std::vector<long> dumps;
  for (long f = 100; f <= 640; f += 4) dumps.push_back(f);
  ASSERT_EQ(run.run(script, 640, dumps), 0);
  auto first = [&](const std::function<bool(const fw::Value&)>& test, long from = 0) -> std::optional<long> {
    for (long f : dumps)
      if (f >= from && test(run.dump(f))) return f;
    return std::nullopt;
  };
  const auto queued = first([](const fw::Value& d) { return d.get("globals").get("grinding").arr().size() == 1; });
  ASSERT_TRUE(queued) << "numpad +, F on the first slot, Up, F queues";
  const fw::Value q = run.dump(*queued);
  EXPECT_EQ(q.get("room").str(), "room_processingRoom");
  EXPECT_EQ(q.get("globals").get("grinding").at(0).at(1).real(), 10) << "ten units: the table's maxStack";
  EXPECT_EQ(slot(q, "warehouse_grinding_materials", 0).at(1).real(), 20);
  EXPECT_FALSE(q.get("globals").get("gamePause").truthy()) << "the grinder does not pause the game";

  const auto ground = first([](const fw::Value& d) {
    return countOf(d.get("globals").get("warehouse_grinding_products"), "Items_0100") == 5;
  });
  ASSERT_TRUE(ground) << "K held until a unit ends: five boba";
  EXPECT_EQ(run.dump(*ground).get("globals").get("grinding").at(0).at(1).real(), 9);

  const auto cancelled =
      first([](const fw::Value& d) { return d.get("globals").get("grinding").arr().empty(); }, *ground);
  ASSERT_TRUE(cancelled);
  EXPECT_EQ(countOf(run.dump(*cancelled).get("globals").get("warehouse_grinding_materials"), "Items_0500"), 29)
      << "the nine units left come back";

  const fw::Value end = run.dump(dumps.back());
  EXPECT_EQ(countOf(end.get("globals").get("warehouse_grinding_products"), "Items_0100"), 0);
  const int before = countOf(q.get("globals").get("PlayerBackpack"), "Items_0100");
  EXPECT_EQ(countOf(end.get("globals").get("PlayerBackpack"), "Items_0100"), before + 5) << "the products taken";
  EXPECT_TRUE(flows::instancesOf(end, "obj_grinding").empty()) << "Escape closed the panel";
  EXPECT_EQ(end.get("room").str(), "room_beveragesShop_0_preparation") << "and the door leads back";
}

TEST(ProcessingFlow, TheMixerFillsItsBarIntoTheWindowAndDropsABoba) {
  GameRun run("mixer");
  saveDayThree(run);
  std::string script = kToTheWorkshop;
  script +=
      "+30 key press subtract\n+10 mouse move 200 200\n+5 mouse click left\n"  // the first table
      "+10 mouse move 440 360\n+5 mouse click left\n+5 mouse click left\n"     // gear 1, and again: start
      "+5 key down f\n+70 key up f\n+40 key press escape\n";
  std::vector<long> dumps;
  for (long f = 100; f <= 400; f += 5) dumps.push_back(f);
  ASSERT_EQ(run.run(script, 400, dumps), 0);
  std::vector<std::string> states;
  long dropped = -1;
  for (long f : dumps) {
    const fw::Value d = run.dump(f);
    const auto mixers = flows::instancesOf(d, "obj_mixer");
    const std::string state = mixers.empty() ? "-" : mixers[0].get("state").str();
    if (states.empty() || states.back() != state) states.push_back(state);
    if (dropped < 0 && !flows::instancesOf(d, "obj_mixer_drop").empty()) dropped = f;
  }
  EXPECT_EQ(states, (std::vector<std::string>{"-", "processingTableList", "gear", "produce", "gear", "-"}));
  ASSERT_GT(dropped, 0) << "held into the window: a boba drops";
  EXPECT_EQ(flows::instancesOf(run.dump(dropped), "obj_mixer_drop").size(), 1u);
  const fw::Value end = run.dump(dumps.back());
  EXPECT_TRUE(flows::instancesOf(end, "obj_mainMenu").empty()) << "the Escape that closed it opened no book";
  EXPECT_TRUE(end.get("globals").get("HUD").truthy());
  EXPECT_EQ(end.get("room").str(), "room_processingRoom");
}

}  // namespace
