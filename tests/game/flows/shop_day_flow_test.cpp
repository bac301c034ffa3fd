// A business day in the real game: a new game sent into the shop with an empty layout, the
// first guest coming in through the door, a milk tea made at the counter, put on the cart
// and taken back, handed to the guest waiting at the head of the line and paid for, and the
// day closing into one settlement screen that books the day's favour.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/game/flows/flow_fixture.hpp"

using flows::GameRun;

namespace {

// Each line's frame counts from the one before; the shop is entered near frame 140.
const char* kShopDay =
    "10 key press right\n12 key press f\nawait room room_opening\n"
    "+60 set ComfortValue 0\n+0 set FurnitureData_beveragesShop {}\n+1 call beveragesShop_start\n"
    "await room room_beveragesShop_0\n"
    // The first day's guide card over the paused shop: its pages, then it closes.
    "+40 key press f\n+20 key press f\n+20 key press f\n+20 key press f\n"
    // Along the back counter to the cups, then milk and black tea: a milk tea.
    "+20 key down left\n+68 key up left\n+1 key down up\n+12 key up up\n+5 key press f\n"
    "+5 key down right\n+28 key up right\n+5 key press f\n"
    "+5 key down right\n+28 key up right\n+5 key press f\n"
    // Down to the front counter and left to the cart: put it down, open the menu, take it back.
    "+5 key down down\n+30 key up down\n+5 key down left\n+84 key up left\n+5 key press f\n"
    "+10 key press f\n+10 key press f\n"
    // In front of the head of the wait line (84, 108), then hand it over once the guest waits.
    "+5 key down right\n+9 key up right\n+420 key press f\n";

std::vector<fw::Value> guests(const fw::Value& dump) { return flows::instancesOf(dump, "obj_beveragesShop_customer"); }

class ShopDayFlow : public flows::SharedRun<ShopDayFlow> {
 protected:
  static void SetUpTestSuite() {
    std::vector<long> frames;
    for (long f = 100; f <= 500; f += 10) frames.push_back(f);
    for (long f : {560L, 600L, 950L, 1100L}) frames.push_back(f);
    for (long f = 3000; f <= 6000; f += 20) frames.push_back(f);
    startRun("shop_day", kShopDay, 6000, frames);
  }
};

TEST_F(ShopDayFlow, TheFirstGuestComesInAtTheDoorWithinFiveSeconds) {
  const auto arrived = firstFrame([](const fw::Value& d) { return d.get("room").str() == "room_beveragesShop_0"; });
  ASSERT_TRUE(arrived);
  const auto first = firstFrame([](const fw::Value& d) { return !guests(d).empty(); });
  ASSERT_TRUE(first);
  EXPECT_GE(*first - *arrived, 50);   // not before a whole second
  EXPECT_LE(*first - *arrived, 320);  // and within five, counted from the room's first frame
  const fw::Value g = guests(dump(*first))[0];
  EXPECT_EQ(g.get("x").real(), 260);
  EXPECT_GT(g.get("y").real(), 190);  // still at the door below the room's edge
  EXPECT_EQ(g.get("state").str(), "queue_order");
  // An empty layout seats nobody; the HUD is off for the day.
  EXPECT_TRUE(dump(*first).get("globals").get("Seats").arr().empty());
  EXPECT_FALSE(dump(*first).get("globals").get("HUD").truthy());
}

TEST_F(ShopDayFlow, CupMilkAndBlackTeaMakeAMilkTeaThatTheCartKeepsAndGivesBack) {
  const fw::Value made = dump(500).get("globals");
  EXPECT_EQ(made.get("ingredientSpr").str(), "spr_menu_milktea");
  EXPECT_TRUE(made.get("finishProduct").truthy());
  ASSERT_EQ(made.get("carryIngredients").arr().size(), 3u);
  const fw::Value onCart = dump(560).get("globals");
  EXPECT_TRUE(onCart.get("carryIngredients").arr().empty());
  const fw::Value cell = onCart.get("pendingTable").at(0).at(0);
  ASSERT_TRUE(cell.isRecord());
  EXPECT_EQ(cell.get("id").str(), "Beverage_Menu_0000");
  EXPECT_EQ(cell.get("sprite").str(), "spr_menu_milktea");
  const fw::Value back = dump(600).get("globals");
  EXPECT_EQ(back.get("carryIngredients").arr().size(), 3u);
  EXPECT_EQ(back.get("ingredientSpr").str(), "spr_menu_milktea");
  EXPECT_EQ(back.get("pendingTable").at(0).at(0).real(), 0);
}

TEST_F(ShopDayFlow, TheStandingGuestPaysTheHousePriceForTheRightDrink) {
  const fw::Value before = dump(950);
  ASSERT_EQ(guests(before).size(), 1u);
  EXPECT_EQ(guests(before)[0].get("x").real(), 84);
  EXPECT_EQ(guests(before)[0].get("y").real(), 108);
  EXPECT_EQ(before.get("globals").get("money").real(), 500);
  const fw::Value after = dump(1100).get("globals");
  EXPECT_EQ(after.get("money").real(), 512);  // the house milk tea, standing: no seat extra
  EXPECT_TRUE(after.get("carryIngredients").arr().empty());
  EXPECT_EQ(after.get("completedRecipes").at(5).real(), 1);
}

TEST_F(ShopDayFlow, TheEmptiedShopSettlesOnceAfterAPause) {
  const auto settled = firstFrame([](const fw::Value& d) {
    return !flows::instancesOf(d, "obj_settlement_beveragesShop").empty();
  });
  ASSERT_TRUE(settled);
  // The last guest had left the lists 180 frame units before.
  long emptied = -1;
  for (long f : frames_)
    if (f >= 3000 && f < *settled && !dump(f).get("globals").get("cusCurrentList").arr().empty()) emptied = f;
  ASSERT_GT(emptied, 0);
  EXPECT_NEAR(static_cast<double>(*settled - emptied), 180, 30);
  const fw::Value end = dump(6000);
  EXPECT_EQ(flows::instancesOf(end, "obj_settlement_beveragesShop").size(), 1u);
  EXPECT_TRUE(end.get("globals").get("gamePause").truthy());
  const double favour = end.get("globals").get("favorability_beveragesShop").real();
  EXPECT_GT(favour, 80);  // the one right drink, handed over with most of the patience left
  EXPECT_LE(favour, 100);
  EXPECT_TRUE(end.get("globals").get("optionalRecipe").arr().empty());
}

TEST(ShopDefaultLayoutFlow, TheNewGamesFloorSeatsTen) {
  GameRun run("shop_layout");
  const char* script =
      "10 key press right\n12 key press f\nawait room room_opening\n+60 call beveragesShop_start\n"
      "await room room_beveragesShop_0\n";
  ASSERT_EQ(run.run(script, 400, {400}), 0);
  const fw::Value d = run.dump(400);
  EXPECT_EQ(d.get("room").str(), "room_beveragesShop_0");
  EXPECT_EQ(d.get("globals").get("Seats").arr().size(), 10u);
}

}  // namespace
