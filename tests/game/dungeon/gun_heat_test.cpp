// The gun's heat gauge and its colour: the default boba held from cold overheats on its
// 14th shot and cools for 100 frame units; the bar runs white, orange, red.
#include <gtest/gtest.h>

#include "game/dungeon/combat/weapons/gun_heat.hpp"

namespace g = fw::game;

namespace {

// Fires every `gap` steps while the gauge allows, cooling each step before the shot as the
// gun does; answers the steps (0-based) of the shots and the step the gauge overheated.
struct Held {
  std::vector<int> shots;
  int overheatedAt = -1;
};
Held holdTrigger(g::HeatGauge& h, int gap, int steps) {
  Held out;
  int timer = 0;
  for (int s = 0; s < steps; ++s) {
    h.cool(1);
    timer = std::max(0, timer - 1);
    if (h.overheating || timer > 0) continue;
    timer = gap;
    h.addShot();
    out.shots.push_back(s);
    if (h.overheating && out.overheatedAt < 0) out.overheatedAt = s;
  }
  return out;
}

TEST(GunHeat, HeldFromColdTheDefaultOverheatsOnItsFourteenthShotAndCoolsForAHundred) {
  struct Case {
    double inc, descent, overDescent;
    int gap;
    int overheatingShot;  // 1-based; 0: never within the run
    int cooling;          // frame units from that shot to the next
  };
  const Case cases[] = {
      {0.1, 0.001, 0.01, 30, 14, 100},  // boba
      {0.05, 0.001, 0.01, 18, 31, 100}, // red bean, a volley every 18
      {0.2, 0.002, 0.02, 30, 7, 50},    // coconut jelly
      {0, 0, 0, 60, 0, 0},              // big boba never heats
  };
  for (const Case& c : cases) {
    g::HeatGauge h;
    h.takeRates(c.inc, c.descent, c.overDescent);
    const Held held = holdTrigger(h, c.gap, 3000);
    if (c.overheatingShot == 0) {
      EXPECT_EQ(held.overheatedAt, -1);
      EXPECT_EQ(h.heat, 0);
      continue;
    }
    ASSERT_GE(held.shots.size(), static_cast<std::size_t>(c.overheatingShot + 1));
    EXPECT_EQ(held.overheatedAt, held.shots[c.overheatingShot - 1]) << "increment " << c.inc;
    EXPECT_EQ(held.shots[c.overheatingShot] - held.shots[c.overheatingShot - 1], c.cooling) << "increment " << c.inc;
  }
}

TEST(GunHeat, AnOverheatedGaugeTakesNoHeatAndCoolsAtItsOwnRate) {
  g::HeatGauge h;
  h.takeRates(0.3, 0.1, 0.25);
  h.addShot();
  h.addShot();
  h.addShot();
  EXPECT_NEAR(h.heat, 0.9, 1e-12);
  h.addShot();
  EXPECT_EQ(h.heat, 1) << "capped at 1";
  EXPECT_TRUE(h.overheating);
  h.addShot();
  EXPECT_EQ(h.heat, 1);
  h.cool(1);
  EXPECT_DOUBLE_EQ(h.heat, 0.75);
  h.cool(2);
  EXPECT_DOUBLE_EQ(h.heat, 0.25);
  EXPECT_TRUE(h.overheating) << "blocked until cold";
  h.cool(1);
  EXPECT_EQ(h.heat, 0);
  EXPECT_FALSE(h.overheating);
  h.cool(1);
  EXPECT_EQ(h.heat, 0) << "never below 0";
}

TEST(GunHeat, TheBarRunsWhiteThroughOrangeToRedAndIsRedWhileOverheated) {
  auto rgb = [](int r, int g, int b) { return r | (g << 8) | (b << 16); };
  struct Case {
    double heat;
    bool over;
    int colour;
  };
  const Case cases[] = {
      {0, false, rgb(255, 255, 255)},   {0.25, false, rgb(255, 208, 160)},  // halfway white to orange
      {0.5, false, rgb(255, 160, 64)},  {0.75, false, rgb(255, 80, 32)},
      {1, false, rgb(255, 0, 0)},       {0.1, true, rgb(255, 0, 0)},
  };
  for (const Case& c : cases) EXPECT_EQ(g::heatColour(c.heat, c.over), c.colour) << c.heat;
  EXPECT_EQ(g::heatColour(0.5, false), 4235519) << "orange as the bar stores it";
}

}  // namespace
