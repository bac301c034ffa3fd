// The furniture layout editor in the real game, with a gamepad: a new game sent to the
// preparation room, the right shoulder through the interior button into the editor, the
// layout card closed, one table bought and taken into hand, set down on the floor's first
// column, the ghost cancelled, and the editor left: the record, the comfort and the
// preparation room's floor hold the new table.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/game/flows/flow_fixture.hpp"

using flows::GameRun;

namespace {

std::string press(const char* button, int after) {
  return "+" + std::to_string(after) + " pad button 0 " + button + " down\n+1 pad button 0 " + button + " up\n";
}

const std::string kScript = std::string(
                                "10 key press right\n12 key press f\nawait room room_opening\n"
                                "+60 set UI_beveragesShop 1\n+0 set guideUI_offWork true\n"
                                "+0 set last_room_beveragesShop 21\n+0 set GameTime 36000\n"
                                "+1 call beveragesShop_back\nawait room room_beveragesShop_0_preparation\n"
                                "+10 pad connect 0 xbox\n") +
                            press("rightshoulder", 60) + "await room room_beveragesShop_0_layout\n" +
                            press("b", 90) +       // the layout card
                            press("y", 20) +       // buy a Furniture_0001
                            press("b", 20) +       // into hand
                            press("dpdown", 60) +  // the cursor to row 1: the 1 x 3 table's box starts at (0, 0)
                            press("b", 10) +       // set down
                            press("a", 30) +       // the ghost (stock left) cancelled
                            press("a", 20);        // leave

std::vector<fw::Value> of(const fw::Value& dump, const char* object) { return flows::instancesOf(dump, object); }
std::string stateOf(const fw::Value& dump) {
  const auto ed = of(dump, "obj_layout_beveragesShop");
  return ed.size() == 1 ? ed[0].get("state").str() : std::string();
}
double stock(const fw::Value& dump, const char* id) {
  const fw::Value v = dump.get("globals").get("inventory_furniture").get(id);
  return v.isNumber() ? v.real() : 0;
}

class LayoutEditorFlow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    run_ = new GameRun("layout_editor");
    for (long f = 150; f <= 700; f += 2) frames_.push_back(f);
    exit_ = run_->run(kScript, 700, frames_);
  }
  static void TearDownTestSuite() {
    delete run_;
    run_ = nullptr;
  }
  static std::optional<long> first(const std::function<bool(const fw::Value&)>& p, long from = 0) {
    for (long f : frames_)
      if (f >= from && p(run_->dump(f))) return f;
    return std::nullopt;
  }
  static fw::Value dump(long f) { return run_->dump(f); }

  static GameRun* run_;
  static std::vector<long> frames_;
  static int exit_;
};
GameRun* LayoutEditorFlow::run_ = nullptr;
std::vector<long> LayoutEditorFlow::frames_;
int LayoutEditorFlow::exit_ = -1;

TEST_F(LayoutEditorFlow, BuysPlacesAndLeavesWithTheNewTableInTheRecord) {
  ASSERT_EQ(exit_, 0);
  const auto inEditor = first([](const fw::Value& d) { return d.get("room").str() == "room_beveragesShop_0_layout"; });
  ASSERT_TRUE(inEditor);
  const fw::Value before = dump(*inEditor - 40);
  const double comfortBefore = before.get("globals").get("ComfortValue").real();
  const double money = before.get("globals").get("money").real();
  const double stockBefore = stock(before, "Furniture_0001");

  // On arrival: one editor in "activation", the record's pieces where the record puts them,
  // the six table cards, the fixed view, no clock and no HUD.
  const fw::Value arrived = dump(*inEditor + 10);
  EXPECT_EQ(stateOf(arrived), "activation");
  const fw::Value record = arrived.get("globals").get("FurnitureData_beveragesShop");
  ASSERT_EQ(record.rec().size(), 14u);
  const auto pieces = of(arrived, "obj_layout_furniture");
  ASSERT_EQ(pieces.size(), 14u);
  for (const auto& [key, e] : record.rec()) {
    const double x = 16 + e.get("x").real(), y = 112 + e.get("y").real();
    int at = 0;
    for (const fw::Value& p : pieces) at += p.get("x").real() == x && p.get("y").real() == y;
    EXPECT_GE(at, 1) << key << " at " << x << ", " << y;
  }
  EXPECT_EQ(of(arrived, "obj_layout_beveragesShop_button").size(), 6u);
  EXPECT_EQ(of(arrived, "obj_layout_beveragesShop_tagButton").size(), 2u);
  const fw::Value g = arrived.get("globals");
  EXPECT_EQ(g.get("_cam_X").real(), 8);
  EXPECT_EQ(g.get("_cam_Y").real(), 8);
  EXPECT_FALSE(g.get("timeFlow").truthy());
  EXPECT_FALSE(g.get("HUD").truthy());
  EXPECT_FALSE(g.get("HUD_taskbar").truthy());

  // Y buys one: money down by its price, one more in stock.
  const auto bought = first([&](const fw::Value& d) { return d.get("globals").get("money").real() != money; }, *inEditor);
  ASSERT_TRUE(bought);
  EXPECT_EQ(dump(*bought).get("globals").get("money").real(), money - 120);
  EXPECT_EQ(stock(dump(*bought), "Furniture_0001"), stockBefore + 1);

  // B takes it into hand: the bar slides away, then the floor.
  const auto sliding = first([](const fw::Value& d) { return stateOf(d) == "moveIn"; }, *bought);
  ASSERT_TRUE(sliding);
  EXPECT_EQ(of(dump(*sliding), "obj_layout_furniture_hover").size(), 1u);
  const auto editing = first([](const fw::Value& d) { return stateOf(d) == "hide"; }, *sliding);
  ASSERT_TRUE(editing);

  // Down and B set it down with its box at (0, 0): centred on (24, 136); one fewer in stock.
  const auto placed = first([](const fw::Value& d) { return of(d, "obj_layout_furniture").size() == 15; }, *editing);
  ASSERT_TRUE(placed);
  int atCorner = 0;
  for (const fw::Value& p : of(dump(*placed), "obj_layout_furniture"))
    atCorner += p.get("x").real() == 24 && p.get("y").real() == 136;
  EXPECT_EQ(atCorner, 1);
  EXPECT_EQ(stock(dump(*placed), "Furniture_0001"), stockBefore);
  EXPECT_EQ(of(dump(*placed), "obj_layout_furniture_hover").size(), 1u) << "stock is left: the ghost stays";

  // A cancels the ghost; the editor stays.
  const auto cancelled = first([](const fw::Value& d) { return of(d, "obj_layout_furniture_hover").empty(); }, *placed);
  ASSERT_TRUE(cancelled);
  EXPECT_EQ(dump(*cancelled).get("room").str(), "room_beveragesShop_0_layout");
  EXPECT_EQ(stateOf(dump(*cancelled)), "hide");

  // A again leaves: the record renumbered with the new table, the comfort up by its 6, the
  // preparation room's floor of 15 and the player at the counter.
  const auto back = first([](const fw::Value& d) { return d.get("room").str() == "room_beveragesShop_0_preparation"; },
                          *cancelled);
  ASSERT_TRUE(back);
  const fw::Value home = dump(*back + 40);
  const fw::Value written = home.get("globals").get("FurnitureData_beveragesShop");
  ASSERT_EQ(written.rec().size(), 15u);
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(written.rec().has("furniture_" + std::to_string(i))) << i;
  EXPECT_EQ(home.get("globals").get("ComfortValue").real(), comfortBefore + 6);
  EXPECT_EQ(of(home, "obj_furniture_beveragesShop").size(), 15u);
  const auto player = of(home, "obj_player");
  ASSERT_EQ(player.size(), 1u);
  EXPECT_EQ(player[0].get("x").real(), 156);
  EXPECT_EQ(player[0].get("y").real(), 64);
  EXPECT_TRUE(home.get("globals").get("timeFlow").truthy());
  EXPECT_TRUE(home.get("globals").get("HUD").truthy());
}

}  // namespace
