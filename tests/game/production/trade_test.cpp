// The post office: the deal bounds and count buttons, the goods list's scrolling, and the
// window's slots moving stacks through a held hand (merge, swap, half, bin) and settling
// deals against the money.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/files/csv.hpp"
#include "game/production/trade/obj_shop_PostOffice.hpp"
#include "game/production/trade/trade_rules.hpp"
#include "game/ui/items/item_slots.hpp"
#include "game/ui/menus/obj_mainMenu_backPack_block_hover.hpp"
#include "game/ui/ui_globals.hpp"
#include "tests/support/game_world.hpp"

namespace {

namespace g = fw::game;
using g::uiGlobal;

// A buy is bounded by the smallest of what the money covers in whole items, the room for them, and
// 99. 250 at 30 each gives 8.33, so 8; 250 at 2 gives 125, cut to 99; 1000 at 5 gives 200, cut to
// the room of 7. A price of 0 or less gives 0, so nothing is divided by it.
TEST(PostOfficeRules, DealBoundsAndCountButtons) {
  struct Case {
    const char* name;
    double money, price;
    int room, bound;
  } const cases[] = {
      {"money bounds", 250, 30, 40, 8},       {"the 99 bound", 250, 2, 400, 99}, {"room bounds", 1000, 5, 7, 7},
      {"too little money", 20, 30, 40, 0},     {"no room", 500, 5, 0, 0},         {"a free item is no deal", 500, 0, 40, 0},
      {"a negative price too", 500, -3, 40, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(g::buyBound(c.money, c.price, c.room), c.bound) << c.name;
  EXPECT_EQ(g::sellBound(12), 12);
  EXPECT_EQ(g::sellBound(250), 99);
  // Up adds ten and right adds one, both held at the bound; left takes one off and stops at 0.
  EXPECT_EQ(g::countUp(95, 99), 99);
  EXPECT_EQ(g::countUp(3, 99), 13);
  EXPECT_EQ(g::countUp(0, 0), 0) << "a deal bounded at 0 stays at 0";
  EXPECT_EQ(g::countRight(8, 8), 8);
  EXPECT_EQ(g::countLeft(0), 0);
  EXPECT_EQ(g::countLeft(5), 4);
}

// A view is the index of the first goods item shown and the cursor's row among four, so the chosen
// item is their sum. With 13 goods the last view starts at 13 - 4 = 9, and {9, 3} is item 12, the
// last. A list shorter than four rows never scrolls, and its cursor stops at the last item, row 2
// for three goods.
TEST(PostOfficeRules, TheGoodsListScrollsAndWraps) {
  using V = g::GoodsView;
  struct Case {
    const char* name;
    bool down;
    V from;
    int goods;
    V to;
  } const cases[] = {
      {"next row", true, {0, 1}, 13, {0, 2}},
      {"the last row scrolls", true, {4, 3}, 13, {5, 3}},
      {"the end wraps to the top", true, {9, 3}, 13, {0, 0}},
      {"previous row", false, {5, 2}, 13, {5, 1}},
      {"row 0 scrolls back", false, {5, 0}, 13, {4, 0}},
      {"the top wraps to the end", false, {0, 0}, 13, {9, 3}},
      {"a short list wraps at its last item", true, {0, 2}, 3, {0, 0}},
      {"and back to it", false, {0, 0}, 3, {0, 2}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.down ? g::goodsDown(c.from, c.goods) : g::goodsUp(c.from, c.goods), c.to) << c.name;
}

// The tests' numbers rest on these rows: MaxStack 10 makes merges overflow, Dumpable 0 makes the
// bin refuse, and SellPrice -1 marks an item that cannot be sold.
const char* kItems =
    "ID,Sprite,Name,Description,MaxStack,Dumpable,ShopPrice,SellPrice\n"
    "Items_2000,spr_item_boba,a,a,10,1,20,8\n"
    "Items_2001,spr_item_boba,b,b,30,0,10,4\n"
    "Items_2002,spr_item_boba,c,c,30,1,0,4\n"   // no price: left out of the goods
    "Items_3315,spr_item_boba,rod,rod,1,0,300,-1\n";

class PostOffice : public fw::test::GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    addRoom("room_parent");
    ASSERT_TRUE(rt.start(0));
    // The item table and the backpack have to be in place before the window opens, because the
    // goods and slots it shows come from them.
    g::coreGlobal.Localdata_Items = std::make_shared<const fw::files::CsvTable>(fw::files::parseCsv(kItems));
    uiGlobal.PlayerBackpack = g::emptyItemSlots(18);
    uiGlobal.CountPlayerBackpack = 18;
    uiGlobal.money = 250;
    put(0, "Items_2000", 8);
    put(1, "Items_2000", 7);
    put(2, "Items_2001", 9);
    put(3, "Items_2001", 1);
    put(4, "Items_3315", 1);
    g::openPostOffice();
    window = rt.first<g::obj_shop_PostOffice>();
    ASSERT_NE(window, nullptr);
  }
  // This writes to the backpack behind the window's back, so a test that calls it after SetUp must
  // call rereadSlots() before clicking.
  void put(int slot, const char* id, int n) { uiGlobal.PlayerBackpack[static_cast<std::size_t>(slot)] = {id, n}; }
  // Slots lie six to a row: slot 7 is column 1, row 1. The index must name an existing slot, as
  // the result is dereferenced at once.
  g::obj_button_shop& slot(int i) { return *window->slotAt(i % 6, i / 6); }
  // Looked up afresh on each call, since clicks create and remove the hand; it is null while
  // nothing is held.
  g::obj_mainMenu_backPack_block_hover* hand() { return g::heldStackOf(window->id()); }
  g::ItemSlot at(int i) { return uiGlobal.PlayerBackpack[static_cast<std::size_t>(i)]; }
  g::obj_shop_PostOffice* window = nullptr;
};

TEST_F(PostOffice, TheGoodsAreThoseWithAPrice) {
  // The rod is absent in spite of its ShopPrice of 300, so a price alone does not put an item on
  // the list.
  EXPECT_EQ(window->goods, (std::vector<std::string>{"Items_2000", "Items_2001"}));
  EXPECT_EQ(window->detailItemID, "Items_2000") << "the first goods item is shown";
}

TEST_F(PostOffice, AHandMergesSwapsSplitsAndBins) {
  slot(1).click();  // 7 into the hand
  ASSERT_NE(hand(), nullptr);
  EXPECT_EQ(hand()->itemCount, 7);
  EXPECT_TRUE(at(1).empty());
  slot(0).click();  // onto 8 of the same, MaxStack 10
  // 8 + 7 = 15: the slot fills to 10 and 5 stay in the hand.
  EXPECT_EQ(at(0).count, 10);
  ASSERT_NE(hand(), nullptr);
  EXPECT_EQ(hand()->itemCount, 5) << "the hand keeps what does not fit";
  slot(2).click();  // another item: swap
  EXPECT_EQ(at(2), (g::ItemSlot{"Items_2000", 5}));
  ASSERT_NE(hand(), nullptr);
  EXPECT_EQ(hand()->itemID, "Items_2001");
  EXPECT_EQ(hand()->itemCount, 9);
  slot(g::obj_button_shop::kBinIndex).click();  // Items_2001 may not be thrown away
  EXPECT_NE(hand(), nullptr);
  slot(1).click();  // into the empty slot
  EXPECT_EQ(hand(), nullptr);
  EXPECT_EQ(at(1), (g::ItemSlot{"Items_2001", 9}));
  // Half of 9 is 4; a slot of 1 gives nothing.
  slot(1).click_right();
  ASSERT_NE(hand(), nullptr);
  EXPECT_EQ(hand()->itemCount, 4);
  EXPECT_EQ(at(1).count, 5);
  // Slot 3 holds the same item as the hand, so only the halving, 1 / 2 = 0, stops the move.
  slot(3).click_right();
  EXPECT_EQ(hand()->itemCount, 4);
  EXPECT_EQ(at(3).count, 1);
  rt.runFrame();
}

TEST_F(PostOffice, HalvesNeverFillAHandPastMaxStack) {
  put(5, "Items_2000", 10);
  put(6, "Items_2000", 10);
  put(7, "Items_2000", 10);
  window->rereadSlots();
  slot(5).click_right();  // 5 in the hand
  slot(6).click_right();  // 5 more: the hand is full at 10
  slot(7).click_right();  // nothing fits
  ASSERT_NE(hand(), nullptr);
  EXPECT_EQ(hand()->itemCount, 10);
  EXPECT_EQ(at(7).count, 10);
  slot(g::obj_button_shop::kBinIndex).click();  // dumpable: gone
  EXPECT_EQ(hand(), nullptr);
  // 45 in the backpack before the clicks (8 + 7 + 3 x 10), less the 10 thrown away.
  EXPECT_EQ(g::itemCounts(uiGlobal.PlayerBackpack, "Items_2000"), 35);
}

TEST_F(PostOffice, DealsSettleByTheItemFunctionsAndTheMoney) {
  // Buy: 250 money at 20 each bounds the deal at 12.
  window->openBuy(*window->rowAt(0));
  EXPECT_EQ(window->detailItemCountMax, 12);
  // Button 0 is up and 2 is right: the count goes 10, 11, 12, and the last press is held at the
  // bound.
  window->countFunction(0);
  window->countFunction(2);
  window->countFunction(2);
  window->countFunction(2);
  EXPECT_EQ(window->detailItemCount, 12);
  window->settle();
  EXPECT_EQ(uiGlobal.money, 10);
  // 15 held before plus the 12 bought; the money is 250 - 12 x 20 = 10.
  EXPECT_EQ(g::itemCounts(uiGlobal.PlayerBackpack, "Items_2000"), 27);
  EXPECT_FALSE(window->activation_detail);
  // Sell 5 of the 9 in slot 2 at 4 each.
  slot(2).select();
  slot(2).shop_function();
  ASSERT_TRUE(window->activation_detail);
  // The bound is the chosen slot's own 9, not the 10 of that item in the whole backpack.
  EXPECT_EQ(window->detailItemCountMax, 9);
  for (int i = 0; i < 5; ++i) window->countFunction(2);
  window->settle();
  EXPECT_EQ(at(2).count, 4);
  EXPECT_EQ(uiGlobal.money, 30);
  // The rod does not sell: no deal opens.
  slot(4).select();
  slot(4).shop_function();
  EXPECT_FALSE(window->activation_detail);
  // A deal bounded at 0 settles nothing.
  uiGlobal.money = 5;
  window->openBuy(*window->rowAt(0));
  // 5 money at 20 each bounds the deal at 0, so even the ten-step button leaves the count at 0.
  window->countFunction(0);
  window->settle();
  EXPECT_EQ(uiGlobal.money, 5);
  EXPECT_TRUE(window->activation_detail) << "Interact at 0 leaves the deal open";
}

}  // namespace
