// The business day's arithmetic: the day's values, the spawn waits, seats turned with their
// table, grades, pay and favour, and which plan slots stay orderable.
#include <gtest/gtest.h>

#include <map>

#include "game/shop/business/day_rules.hpp"

using namespace fw::game;

namespace {

TEST(DayValues, FollowLevelComfortAndTheClock) {
  struct Case {
    double L, C, time;
    double total, cd;
    int quota;
    double seat;
  };
  const Case cases[] = {
      {0, 0, 36000, 40, 14.42, 5, 30},
      {20, 100, 36000, 270, 1.23, 95, 80},
      {0, 0, 66600, 40, 14.42, 5, 30},        // 40 s fit before 22:00
      {20, 100, 66600, 146.853, 1.23, 95, 80},  // 18:30: capped at the time left
      {0, 0, 79200, 0, 14.42, 5, 30},         // at 22:00 nothing is left
  };
  for (const Case& c : cases) {
    const DayValues v = dayValues(c.L, c.C, 100, c.time, 1.43);
    EXPECT_NEAR(v.totalTime, c.total, 0.001) << c.L << "/" << c.C << " at " << c.time;
    EXPECT_DOUBLE_EQ(v.cusCreatCD, c.cd);
    EXPECT_EQ(v.currentMax, c.quota);
    EXPECT_DOUBLE_EQ(v.seatedRatio, c.seat);
  }
}

TEST(SpawnWaits, AQuickFollowUpOnlyAfterAFullInterval) {
  const double cd = 14.42, full = cd * 60;
  // The first wait is given in seconds, so it never counts as full.
  EXPECT_DOUBLE_EQ(nextSpawnWait(cd, cd, 0, 100), full);
  // With a follow-up chance of 100 the waits alternate: full, 60, full, 60 ...
  double wait = full;
  std::vector<double> seen;
  for (int i = 0; i < 4; ++i) seen.push_back(wait = nextSpawnWait(wait, cd, 0, 100));
  EXPECT_EQ(seen, (std::vector<double>{60, full, 60, full}));
  // A roll at or above the chance gives the full interval.
  EXPECT_DOUBLE_EQ(nextSpawnWait(full, cd, 20, 20), full);
  EXPECT_DOUBLE_EQ(nextSpawnWait(full, cd, 19, 20), 60);
}

TEST(Seats, TurnWithTheirTable) {
  struct Case {
    double pieceDir;
    Seat want;
  };
  // A seat one cell above and half a cell right of a table at (100, 140), facing down (3).
  const Case cases[] = {
      {0, {108, 124, 3}},
      {90, {84, 132, 4}},
      {180, {92, 156, 5}},
      {270, {116, 148, 6}},
  };
  for (const Case& c : cases) EXPECT_EQ(turnSeat(100, 140, c.pieceDir, 0.5, -1, 3), c.want) << c.pieceDir;
}

TEST(Seats, NeedAChairAndTheFloor) {
  fw::Grid<fw::InstanceId> chairs(13, 4, fw::kNoInstance);
  chairs.set(2, 0, fw::InstanceId(1000001));
  EXPECT_TRUE(usableSeat({56, 120, 3}, chairs));
  EXPECT_TRUE(usableSeat({48, 112, 3}, chairs));    // on the cell's corner
  EXPECT_FALSE(usableSeat({72, 120, 3}, chairs));   // no chair there
  EXPECT_FALSE(usableSeat({56, 108, 3}, chairs));   // above the floor
  EXPECT_FALSE(usableSeat({224, 176, 3}, chairs));  // the floor's far corner lies past the map
}

TEST(Grades, BandsWidenWithComfort) {
  const std::array<double, 4> mins{0.7, 0.45, 0.25, 0.1};
  struct Case {
    Expectation e;
    double r, m;
    int grade;
  };
  const Case cases[] = {
      {Expectation::Right, 0.9, 0, 0},    {Expectation::Right, 0.7, 0, 1},  // the test is strict
      {Expectation::Right, 0.65, 0.1, 0}, {Expectation::Right, 0.3, 0, 2},
      {Expectation::Right, 0.2, 0.1, 2},  {Expectation::Right, 0.11, 0, 3},
      {Expectation::Right, 0.05, 0, 4},   {Expectation::Right, 0.05, 0.1, 3},
      // The fourth band never reaches below 0: a right drink with no patience left fails.
      {Expectation::Right, 0, 0.2, 4},    {Expectation::Wrong, 0.9, 0, 5},
      {Expectation::None, 0.9, 0, 4},
  };
  for (const Case& c : cases) EXPECT_EQ(grade(c.e, c.r, c.m, mins), c.grade) << c.r << " m " << c.m;
}

TEST(PayAndFavour, RightAndWrongAtNinetyPerCent) {
  // 27 of 30 s left: r = 0.9.
  EXPECT_DOUBLE_EQ(favourFor(Expectation::Right, 0.9, 100), 90);
  EXPECT_DOUBLE_EQ(pay(18, 0, 0), 18);
  EXPECT_DOUBLE_EQ(pay(18, 0, 0.1), 20);  // 19.8
  EXPECT_DOUBLE_EQ(favourFor(Expectation::Wrong, 0.9, 100), 25);
  EXPECT_DOUBLE_EQ(pay(18, kGradeWrong, 0.1), 5);  // 4.95
  EXPECT_DOUBLE_EQ(favourFor(Expectation::Wrong, 0.1, 100), 10);
  EXPECT_DOUBLE_EQ(pay(18, kGradeFailed, 0.1), 0);
  EXPECT_DOUBLE_EQ(favourFor(Expectation::None, 0.9, 100), 0);
}

class Orderable : public ::testing::Test {
 protected:
  StockView v;
  std::map<std::string, int> backpack{{"Ingredient_0003", 2}};
  void SetUp() override {
    v.plan = {std::make_pair(std::string("Beverage_Menu_0001"), 10)};
    v.consumables = [](const std::string& r) {
      return r == "Beverage_Menu_0001" ? std::vector<std::string>{"Ingredient_0003"} : std::vector<std::string>{};
    };
    v.backpack = [this](const std::string& i) { return backpack[i]; };
  }
};

TEST_F(Orderable, StockCountsHandsCartAndWaiterLessOrders) {
  // 2 in the backpack + 1 in a carried drink + 1 on the cart - 3 waiting guests = 1.
  v.carried = {"Ingredient_0000", "Ingredient_0003", "Ingredient_0001"};
  v.cartRecipes = {"Beverage_Menu_0001"};
  v.presentOrders = {0, 0, 0};
  EXPECT_EQ(orderableSlots(v), std::vector<int>{0});
  v.presentOrders.push_back(0);  // a fourth guest makes it 0
  EXPECT_TRUE(orderableSlots(v).empty());
  v.waiterIdleRecipe = "Beverage_Menu_0001";  // a drink the waiter holds for nobody
  EXPECT_EQ(orderableSlots(v), std::vector<int>{0});
}

TEST_F(Orderable, APlannedCountIsUsedUpByServedAndOrderedDrinks) {
  backpack["Ingredient_0003"] = 10;
  v.plan = {std::nullopt, std::make_pair(std::string("Beverage_Menu_0001"), 3)};
  v.completed = {0, 2, 0, 0, 0, 0};
  EXPECT_EQ(orderableSlots(v), std::vector<int>{1});
  v.presentOrders = {1};  // two served and one waiting: the slot is out
  EXPECT_TRUE(orderableSlots(v).empty());
  v.presentOrders = {5};  // house-drink guests do not count against a slot
  EXPECT_EQ(orderableSlots(v), std::vector<int>{1});
}

TEST_F(Orderable, ARecipeWithoutConsumablesIsLimitedByItsCountOnly) {
  v.plan = {std::make_pair(std::string("Beverage_Menu_0000"), 1)};
  EXPECT_EQ(orderableSlots(v), std::vector<int>{0});
  v.completed[0] = 1;
  EXPECT_TRUE(orderableSlots(v).empty());
}

}  // namespace
