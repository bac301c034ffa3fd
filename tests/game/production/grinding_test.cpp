// The grinder's queue through its functions: queuing takes the material, cancelling gives
// all of it back, units chain at the finished timer's end, a full products store pauses the
// head until room is made, and the day change carries units on. Then the panel's grid moves
// and the count picker's bound.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/files/csv.hpp"
#include "game/production/processing/grinding.hpp"
#include "game/production/processing/obj_grinding.hpp"
#include "game/production/processing/obj_processing.hpp"
#include "game/production/processing/processing_timers.hpp"
#include "game/production/production_globals.hpp"
#include "game/ui/items/item_slots.hpp"
#include "game/ui/ui_globals.hpp"
#include "tests/support/game_world.hpp"

namespace {

namespace g = fw::game;
using g::coreGlobal;
using g::GrindingEntry;
using g::productionGlobal;
using g::uiGlobal;

constexpr double kHour = 3600;

// A: 2 raw per unit, 3 products, an hour a unit, at most 20 units. B: 1 raw, 1 product, two
// hours, 10 units. C: a third table. The rest are rows that do not read.
const char* kCsv =
    "ID,type,rawMaterial,processedMaterial,processingTime,maxStack,name,sprite,grindable\n"
    "A,0,\"raw_a,2|\",\"prod_a,3|\",3600,20,item_boba_name,spr_item_boba,\n"
    "B,0,\"raw_b,1|\",\"prod_b,1|\",7200,10,plain name,spr_item_bobo,\n"
    "C,0,\"raw_c,1|\",\"prod_c,1|\",600,10,c,,\n"
    "noBar,0,\"raw_a,2\",\"prod_a,3|\",3600,20,,,\n"
    "badCount,0,\"raw_a,two|\",\"prod_a,3|\",3600,20,,,\n"
    "noTime,0,\"raw_a,2|\",\"prod_a,3|\",soon,20,,,\n"
    "raw_a,,,,,,raw a,spr_item_cassava,A\n"
    "raw_b,,,,,,raw b,spr_item_taro,B\n";
const char* kItems =
    "ID,Sprite,Name,MaxStack\n"
    "raw_a,spr_item_cassava,raw_a,99\n"
    "raw_b,spr_item_taro,raw_b,99\n"
    "raw_c,spr_item_taro,raw_c,99\n"
    "prod_a,spr_item_boba,prod_a,6\n"
    "prod_b,spr_item_bobo,prod_b,99\n"
    "prod_c,spr_item_bobo,prod_c,99\n";

class Grinding : public fw::test::GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    addRoom("room_parent");
    ASSERT_TRUE(rt.start(0));
    coreGlobal.Localdata = std::make_shared<const fw::files::CsvTable>(fw::files::parseCsv(kCsv));
    coreGlobal.Localdata_Items = std::make_shared<const fw::files::CsvTable>(fw::files::parseCsv(kItems));
    ASSERT_NE(rt.create<g::obj_processing>(0, 0, "Instances"), nullptr);
    reset();
  }
  // A fresh queue and stores, for each case of a table.
  void reset() {
    productionGlobal.grinding.clear();
    productionGlobal.processingTimer_all["grinding"].clear();
    productionGlobal.processingTimer_today["grinding"].clear();
    uiGlobal.warehouse_grinding_materials = g::emptyItemSlots(24);
    uiGlobal.warehouse_grinding_products = g::emptyItemSlots(6);
    uiGlobal.PlayerBackpack = g::emptyItemSlots(18);
    coreGlobal.GameDays = 4;
    coreGlobal.GameTime = 10 * kHour;
    stock("raw_a", 60);
    stock("raw_b", 40);
    stock("raw_c", 40);
  }
  void stock(const char* id, int n) { g::addItem(uiGlobal.warehouse_grinding_materials, id, n); }
  int materials(const char* id) { return g::itemCounts(uiGlobal.warehouse_grinding_materials, id); }
  int products(const char* id) { return g::itemCounts(uiGlobal.warehouse_grinding_products, id); }
  std::vector<GrindingEntry>& queue() { return productionGlobal.grinding; }
  const g::ProcessingTimer* head() {
    auto& k = productionGlobal.processingTimer_all["grinding"];
    return k.count(0) ? &k.at(0) : nullptr;
  }
  // Runs the clock's listener at game time t.
  void at(double t) {
    coreGlobal.GameTime = t;
    g::processingTimer_listen();
  }
};

TEST_F(Grinding, QueuingTakesTheMaterialAndStartsOnlyAnEmptyQueuesHead) {
  g::grinding_add("A", 2);
  EXPECT_EQ(queue(), (std::vector<GrindingEntry>{{"A", 2}}));
  EXPECT_EQ(materials("raw_a"), 56) << "2 units of 2 pieces";
  ASSERT_NE(head(), nullptr);
  EXPECT_EQ(head()->endTime, 11 * kHour);
  g::grinding_add("B", 5);
  coreGlobal.GameTime = 10.5 * kHour;
  g::grinding_add("A", 4);
  EXPECT_EQ(queue(), (std::vector<GrindingEntry>{{"A", 6}, {"B", 5}})) << "more of a queued table joins its entry";
  EXPECT_EQ(head()->endTime, 11 * kHour) << "the running head keeps its end";
  EXPECT_EQ(materials("raw_a"), 48);
  EXPECT_EQ(materials("raw_b"), 35);
}

TEST_F(Grinding, QueuingRefusesWhatTheStoreOrTheQueueCannotGive) {
  fw::log::LogCapture log;
  g::grinding_add("A", 31);  // 62 pieces, 60 held
  EXPECT_TRUE(queue().empty()) << "no units without their material";
  EXPECT_EQ(materials("raw_a"), 60);
  g::grinding_add("A", 21);  // above maxStack 20
  EXPECT_TRUE(queue().empty());
  g::grinding_add("noBar", 1);
  EXPECT_TRUE(log.contains("noBar")) << "the bad row is named";
  EXPECT_TRUE(queue().empty());
  g::grinding_add("A", 1);
  g::grinding_add("B", 1);
  g::grinding_add("C", 1);
  EXPECT_EQ(g::processing_capacity("grinding", "noTime"), 0) << "three fields, three other tables";
}

TEST_F(Grinding, CancellingRefundsEveryUnitLeftAndMovesTheQueueUp) {
  struct Case {
    const char* name;
    int index;
    std::vector<GrindingEntry> left;
    int rawA, rawB;
    double headEnd;  // -1: no head
  } const cases[] = {
      {"the head: the next table starts from now", 0, {{"B", 5}}, 60, 35, 12.5 * kHour},
      {"a later entry: the head runs on", 1, {{"A", 2}}, 56, 40, 11 * kHour},
      {"outside the queue: nothing", 2, {{"A", 2}, {"B", 5}}, 56, 35, 11 * kHour},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    g::grinding_add("A", 2);
    g::grinding_add("B", 5);
    coreGlobal.GameTime = 10.5 * kHour;
    fw::log::LogCapture log;
    g::grinding_delete(c.index);
    EXPECT_EQ(queue(), c.left);
    EXPECT_EQ(materials("raw_a"), c.rawA);
    EXPECT_EQ(materials("raw_b"), c.rawB);
    ASSERT_NE(head(), nullptr);
    EXPECT_EQ(head()->endTime, c.headEnd);
    EXPECT_EQ(log.contains("序号不正确"), c.index == 2);
  }
}

TEST_F(Grinding, CancellingTheOnlyEntryEmptiesTheQueueAndItsTimer) {
  g::grinding_add("A", 3);
  g::grinding_delete(0);
  EXPECT_TRUE(queue().empty());
  EXPECT_EQ(head(), nullptr);
  EXPECT_TRUE(productionGlobal.processingTimer_today["grinding"].empty());
  EXPECT_EQ(materials("raw_a"), 60);
}

TEST_F(Grinding, ACancelWhoseRefundTheStoreCannotTakeIsRefused) {
  g::grinding_add("A", 10);  // 20 pieces out
  // Fill every slot of the store with other things.
  uiGlobal.warehouse_grinding_materials = g::emptyItemSlots(24);
  stock("raw_b", 99 * 24);
  fw::log::LogCapture log;
  g::grinding_delete(0);
  EXPECT_EQ(queue(), (std::vector<GrindingEntry>{{"A", 10}})) << "nothing is lost";
  EXPECT_NE(head(), nullptr);
  EXPECT_TRUE(log.contains("grinding_delete"));
}

TEST_F(Grinding, UnitsChainAtTheFinishedTimersEnd) {
  g::grinding_add("A", 1);
  g::grinding_add("B", 5);
  fw::log::LogCapture log;
  at(11.25 * kHour);  // A's unit ended at 11:00
  EXPECT_EQ(queue(), (std::vector<GrindingEntry>{{"B", 5}}));
  EXPECT_EQ(products("prod_a"), 3);
  ASSERT_NE(head(), nullptr);
  EXPECT_EQ(head()->endTime, 13 * kHour) << "B's first unit from A's end, not from now";
  EXPECT_EQ(log.count("生产完成"), 1);
  // Units shorter than a step all complete in it, each from the last one's end.
  g::grinding_delete(0);
  g::grinding_add("C", 4);  // 10 minutes each from 11:15
  at(12 * kHour);
  EXPECT_TRUE(queue().empty());
  EXPECT_EQ(products("prod_c"), 4);
}

TEST_F(Grinding, AFullProductsStorePausesTheHeadUntilRoomIsMade) {
  // prod_a stacks to 6: five slots full and one with 4 leave room for 2, not 3.
  for (int s = 0; s < 5; ++s) g::addItem(uiGlobal.warehouse_grinding_products, "prod_b", 99);
  g::addItem(uiGlobal.warehouse_grinding_products, "prod_a", 4);
  g::grinding_add("A", 2);
  EXPECT_TRUE(g::processing_is_pause("grinding", 0)) << "no room for the unit's 3";
  EXPECT_EQ(head()->remainder, kHour);
  at(20 * kHour);
  EXPECT_EQ(queue(), (std::vector<GrindingEntry>{{"A", 2}})) << "a paused head does not finish";
  // Taking the products makes room; the unit resumes with its hour from now.
  g::deleteItem_pos(uiGlobal.warehouse_grinding_products, 5, 4);
  g::grinding_check_products();
  EXPECT_FALSE(g::processing_is_pause("grinding", 0));
  EXPECT_EQ(head()->endTime, 21 * kHour);
  at(21 * kHour);
  EXPECT_EQ(products("prod_a"), 3);
  EXPECT_EQ(queue(), (std::vector<GrindingEntry>{{"A", 1}}));
  // The next unit's 3 fit beside the first 3 (6 to a stack): it runs.
  EXPECT_FALSE(g::processing_is_pause("grinding", 0));
  at(22 * kHour);
  EXPECT_EQ(products("prod_a"), 6);
  EXPECT_TRUE(queue().empty());
}

TEST_F(Grinding, TheDayChangeCarriesUnitsOnAcrossBothHalves) {
  // B: two hours a unit, from 23:00: 01:00 and 03:00 (after 26:00, the next day's 03:00 =
  // 02:00 + 1h), then 05:00 of the new day, all passed by the day change; 07:00 waits.
  coreGlobal.GameTime = 23 * kHour;
  g::grinding_add("B", 5);
  g::processingTimer_dayEnd_firstHalf();
  EXPECT_EQ(queue(), (std::vector<GrindingEntry>{{"B", 4}})) << "01:00 passes with the ending day";
  coreGlobal.GameTime = 6 * kHour;
  coreGlobal.GameDays += 1;
  g::processingTimer_dayEnd_secondHalf();
  EXPECT_EQ(queue(), (std::vector<GrindingEntry>{{"B", 2}})) << "03:00 and 05:00 of the new day pass";
  EXPECT_EQ(head()->endTime, 7 * kHour);
  EXPECT_EQ(head()->endDay, 5);
  EXPECT_EQ(products("prod_b"), 3);
}

TEST(GrindingTables, RowsThatDoNotReadAreLeftOutNamingRowAndColumn) {
  const auto table = std::make_shared<const fw::files::CsvTable>(fw::files::parseCsv(kCsv));
  coreGlobal.Localdata = table;
  struct Case {
    const char* row;
    const char* column;  // "" when it reads
  } const cases[] = {{"A", ""}, {"noBar", "rawMaterial"}, {"badCount", "rawMaterial"}, {"noTime", "processingTime"},
                     {"missing", "rawMaterial"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    fw::log::LogCapture log;
    const auto t = g::processingTableOf(c.row);
    EXPECT_EQ(t.has_value(), !*c.column);
    if (*c.column) {
      int naming = 0;
      for (const std::string& line : log.lines())
        naming += line.find(c.row) != std::string::npos && line.find(c.column) != std::string::npos;
      EXPECT_EQ(naming, 1) << "one line names the row and the column";
    }
  }
  const auto a = g::processingTableOf("A");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->material, "raw_a");
  EXPECT_EQ(a->n, 2);
  EXPECT_EQ(a->product, "prod_a");
  EXPECT_EQ(a->m, 3);
  coreGlobal.Localdata = {};
}

TEST(GrindingPanel, TheSelectionSkipsTheEmptyRowAndWraps) {
  using M = g::SelectMove;
  struct Case {
    g::GridCell from;
    M move;
    g::GridCell to;
  } const cases[] = {
      {{8, 1}, M::Right, {0, 0}},  // off the right edge of row 1: up to the first queue field
      {{3, 1}, M::Left, {2, 0}},   // into the empty row from the materials: the field above
      {{0, 0}, M::Down, {0, 2}},   // a queue field to the product slot below it
      {{1, 2}, M::Up, {1, 0}},     // a product slot to the queue field above it
      {{2, 3}, M::Down, {2, 0}},   // the bottom row wraps to the top
      {{0, 0}, M::Up, {0, 3}},
      {{8, 0}, M::Right, {0, 0}},
      {{0, 2}, M::Left, {8, 2}},
      {{3, 0}, M::Left, {2, 0}},
      {{5, 3}, M::Down, {5, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from.column << "," << c.from.row);
    EXPECT_EQ(g::grindingSelectionMove(c.from, c.move), c.to);
  }
}

TEST_F(Grinding, ThePickersMaximumCountsWholeUnitsTheQueueStillTakes) {
  struct Case {
    const char* name;
    const char* id;
    int pieces;
    int queued;  // units of the table already queued
    int maximum;
  } const cases[] = {
      {"one piece a unit, bounded by what the entry still takes", "raw_b", 30, 5, 5},
      {"two pieces a unit: 15 whole units, maxStack 20", "raw_a", 31, 0, 15},
      {"bounded by maxStack", "raw_b", 30, 0, 10},
      {"a single piece of a two-piece unit makes none", "raw_a", 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    uiGlobal.warehouse_grinding_materials = g::emptyItemSlots(24);
    stock(c.id, c.pieces + (c.queued * (std::string(c.id) == "raw_a" ? 2 : 1)));
    if (c.queued) g::grinding_add(std::string(c.id) == "raw_a" ? "A" : "B", c.queued);
    g::grinding_open_select_count(0);
    auto* picker = rt.first<g::obj_grinding_selectCount>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->maximum, c.maximum);
    // The arrows stay inside 0 .. maximum.
    picker->less();
    EXPECT_EQ(picker->count, 0);
    for (int i = 0; i < c.maximum + 3; ++i) picker->more();
    EXPECT_EQ(picker->count, c.maximum);
    picker->instance_destroy();
    frames(1);
  }
}

}  // namespace

namespace {

TEST_F(Grinding, ThePanelHidesTheHudAndClosesTenFramesAfterBack) {
  g::uiGlobal.HUD = true;
  g::grinding_add("A", 2);
  auto* panel = rt.create<g::obj_grinding>(0, 0, "Instances");
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(g::uiGlobal.HUD);
  ASSERT_NE(panel->buttonAt(0, 0), nullptr);
  EXPECT_EQ(panel->buttonAt(0, 0)->index, 0) << "the head's field shows the entry";
  EXPECT_EQ(panel->buttonAt(1, 0)->index, -1);
  EXPECT_EQ(panel->buttonAt(3, 0)->itemID, "raw_a") << "the first material slot";
  EXPECT_EQ(panel->buttonAt(0, 1), nullptr) << "the empty row";
  panel->back_function();
  EXPECT_FALSE(panel->activation);
  frames(9);
  EXPECT_TRUE(rt.exists(g::obj_grinding::objectIndex()));
  frames(1);
  EXPECT_FALSE(rt.exists(g::obj_grinding::objectIndex()));
  EXPECT_EQ(rt.count<g::obj_grinding_button>(), 0) << "its buttons go with it";
  EXPECT_TRUE(g::uiGlobal.HUD);
}

}  // namespace
