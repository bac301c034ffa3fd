// The money counter: the digits it shows, each wheel's way round and its settling, and the
// amount it follows (money, souls in the dungeon).
#include <gtest/gtest.h>

#include <cmath>

#include "game/ui/hud/oNumroll.hpp"
#include "hud_fixture.hpp"

using namespace fw::game;

namespace {

struct DigitsCase {
  double amount;
  const char* shown;
};

class NumrollDigits : public ::testing::TestWithParam<DigitsCase> {};

TEST_P(NumrollDigits, TenDigitsWithZerosInFront) { EXPECT_EQ(numroll_digits(GetParam().amount), GetParam().shown); }

INSTANTIATE_TEST_SUITE_P(Amounts, NumrollDigits,
                         ::testing::Values(DigitsCase{500, "0000000500"}, DigitsCase{0, "0000000000"},
                                           DigitsCase{-20, "0000000000"}, DigitsCase{12.9, "0000000012"},
                                           DigitsCase{9999999999.0, "9999999999"},
                                           // Past ten digits: the largest reading, not the first ten digits.
                                           DigitsCase{12345678901.0, "9999999999"},
                                           DigitsCase{1e300, "9999999999"},
                                           DigitsCase{std::numeric_limits<double>::quiet_NaN(), "0000000000"}));

struct WheelCase {
  double from;
  int to;
  double firstStep;  // where the first step leaves the wheel
  int steps;         // steps until it rests exactly on `to`
};

class NumrollWheel : public ::testing::TestWithParam<WheelCase> {};

TEST_P(NumrollWheel, TakesTheShorterWayAndSettlesExactly) {
  double v = numroll_wheel_step(GetParam().from, GetParam().to);
  EXPECT_NEAR(v, GetParam().firstStep, 1e-9);
  int steps = 1;
  while (v != GetParam().to && steps < 100) {
    const double before = v;
    v = numroll_wheel_step(v, GetParam().to);
    EXPECT_LT(std::fabs(v - GetParam().to), std::fabs(before - GetParam().to)) << "never back the other way";
    ++steps;
  }
  EXPECT_EQ(v, GetParam().to);
  EXPECT_EQ(steps, GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(Rolls, NumrollWheel,
                         ::testing::Values(WheelCase{9, 0, -0.9, 22},  // forward: -1 up to 0, 9 rising to 0
                                           WheelCase{2, 8, 11.6, 36},  // backward: 12 down through 1, 0, 9
                                           WheelCase{0, 5, 9.5, 38},   // exactly 5 away wraps: 10 down to 5
                                           WheelCase{0, 4, 0.4, 36},   // forward through 1, 2, 3
                                           WheelCase{3, 4, 3.1, 22}));  // a change of 1

class NumrollOnHud : public htest::HudWorld {};

TEST_F(NumrollOnHud, RollsUpFromZeroToTheMoneyAndSwitchesToSouls) {
  ASSERT_TRUE(rt.start(room("room_neighborhood")));
  uiGlobal.money = 500;
  uiGlobal.souls = 12;
  auto* counter = rt.create<oNumroll>(0, 0, "Instances");
  ASSERT_NE(counter, nullptr);
  EXPECT_DOUBLE_EQ(counter->depth, -70000);
  frames(60);
  EXPECT_DOUBLE_EQ(counter->floats[7], 5);
  EXPECT_DOUBLE_EQ(counter->floats[9], 0);
  counter->inDungeon = true;
  frames(60);
  EXPECT_DOUBLE_EQ(counter->balance, 12);
  EXPECT_DOUBLE_EQ(counter->floats[7], 0);
  EXPECT_DOUBLE_EQ(counter->floats[8], 1);
  EXPECT_DOUBLE_EQ(counter->floats[9], 2);
  counter->visible = false;  // hidden by a menu: it keeps rolling
  uiGlobal.souls = 13;
  frames(40);
  EXPECT_DOUBLE_EQ(counter->floats[9], 3);
}

}  // namespace
