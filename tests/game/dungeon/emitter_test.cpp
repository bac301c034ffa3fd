// The bullet-pattern emitter: a volley at once after init and then at its cadence, the
// angles of fans and arrays, the spin and its reversal, the ellipse point, heat once per
// volley, and the enemies' form sped up by their speed buffs.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/core/core_globals.hpp"
#include "game/dungeon/combat/weapons/bullet_pattern.hpp"
#include "game/dungeon/world/run/damage.hpp"
#include "tests/game/dungeon/dungeon_world.hpp"

namespace g = fw::game;

namespace {

// What the emitter makes in these tests: a hitter that takes the pattern motion.
class EmittedStandin : public g::par_hurtPlayer, public g::PatternMotion {
 public:
  void launchPattern(double dir, double spd, double acc, double crv, fw::InstanceId from) override {
    direction = dir;
    speed = speed_previous = spd;
    accel = acc;
    curve = crv;
    parent = from;
  }
  double direction = 0, speed = 0, speed_previous = 0, accel = 0, curve = 0;
  fw::InstanceId parent;
};

class Emitter : public fw::test::DungeonWorld {
 protected:
  void SetUp() override {
    DungeonWorld::SetUp();
    bulletObject = fw::test::objectNamed("test_emitted_bullet", g::par_hurtPlayer::objectIndex(),
                                         [] { return std::make_unique<EmittedStandin>(); });
    shooter = makeVictim(100, 100);
  }
  std::vector<EmittedStandin*> emitted() {
    std::vector<EmittedStandin*> out;
    rt.forEach(bulletObject, [&](fw::Instance& i) { out.push_back(dynamic_cast<EmittedStandin*>(&i)); });
    return out;
  }
  void clearEmitted() { rt.destroyObject(bulletObject); }
  // Runs `steps` player-form steps and answers the steps (1-based) that emitted a volley.
  std::vector<int> volleySteps(g::VospPattern& p, int steps) {
    std::vector<int> at;
    g::HeatGauge heat;
    for (int s = 1; s <= steps; ++s) {
      g::vosp_pattern_step(*shooter, p, heat);
      if (!emitted().empty()) at.push_back(s);
      clearEmitted();
    }
    return at;
  }
  g::VospPattern pattern(double bullets, double spread, double arrays, double arraySpread, double fireRate = 30) {
    g::VospPattern p;
    g::vosp_pattern_init(p, bullets, spread, 0, arrays, arraySpread, 0, 0, false, 0, fireRate, 0, 0, 0, 0);
    g::vosp_bullet_init(p, bulletObject, 2, 0.1, 1.5);
    return p;
  }

  int bulletObject = -1;
  fw::test::StandinVictim* shooter = nullptr;
};

std::vector<double> directions(const std::vector<EmittedStandin*>& bs) {
  std::vector<double> d;
  for (auto* b : bs) d.push_back(b->direction);
  return d;
}

TEST_F(Emitter, AVolleyLeavesOnTheFirstStepAfterInitAndThenAtTheCadence) {
  struct Case {
    double fireRate;
    std::vector<int> volleys;  // steps 1..65
  };
  for (const Case& c : {Case{30, {1, 31, 61}}, Case{29.5, {1, 31, 61}}, Case{1, {}}, Case{0.5, {}}}) {
    g::VospPattern p = pattern(1, 0, 1, 0, c.fireRate);
    std::vector<int> want = c.volleys;
    if (want.empty())
      for (int s = 1; s <= 65; ++s) want.push_back(s);  // every step at a rate of 1 or less
    EXPECT_EQ(volleySteps(p, 65), want) << "fire rate " << c.fireRate;
  }
  // Init restarts the cadence: the next step is a volley again.
  g::VospPattern p = pattern(1, 0, 1, 0, 30);
  volleySteps(p, 5);
  g::vosp_pattern_init(p, 1, 0, 0, 1, 0, 0, 0, false, 0, 30, 0, 0, 0, 0);
  EXPECT_EQ(volleySteps(p, 1), std::vector<int>{1});
}

TEST_F(Emitter, FansAndArraysSpreadByTheirGapsAndTheBulletsTakeTheMotion) {
  struct Case {
    double bullets, spread, arrays, arraySpread;
    std::vector<double> dirs;
  };
  const Case cases[] = {
      {5, 288, 1, 0, {0, 72, 144, 216, 288}},  // a closed ring of five
      {1, 90, 1, 0, {0}},                      // one bullet sits at offset 0
      {2, 30, 1, 0, {0, 30}},
      {1, 0, 2, 180, {0, 90}},                 // two fans: the second 90 after the first
      {1, 0, 3, 360, {0, 60, 120}},            // three fans over 360: 0, 60, 120
      {2, 10, 2, 180, {0, 10, 90, 100}},       // fans outer, bullets inner
  };
  for (const Case& c : cases) {
    g::VospPattern p = pattern(c.bullets, c.spread, c.arrays, c.arraySpread);
    g::HeatGauge heat;
    g::vosp_pattern_step(*shooter, p, heat);
    auto bs = emitted();
    ASSERT_EQ(bs.size(), c.dirs.size()) << c.bullets << " x " << c.arrays;
    std::vector<double> got = directions(bs);
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.dirs[i], 1e-9) << i;
    for (auto* b : bs) {
      EXPECT_EQ(b->speed, 2);
      EXPECT_EQ(b->speed_previous, 2);
      EXPECT_EQ(b->accel, 0.1);
      EXPECT_EQ(b->curve, 1.5);
      EXPECT_EQ(b->parent, shooter->id());
      EXPECT_NEAR(b->image_angle, b->direction, 1e-9);
    }
    clearEmitted();
  }
}

TEST_F(Emitter, BulletsLeaveFromTheEllipseAroundTheOffsetWithYUpward) {
  g::VospPattern p;
  g::vosp_pattern_init(p, 4, 270, 0, 1, 0, 0, 0, false, 0, 30, 10, 5, 3, -2);
  g::vosp_bullet_init(p, bulletObject, 1, 0, 0);
  g::HeatGauge heat;
  g::vosp_pattern_step(*shooter, p, heat);
  auto bs = emitted();
  ASSERT_EQ(bs.size(), 4u);
  const double want[][2] = {{113, 98}, {103, 93}, {93, 98}, {103, 103}};  // 0, 90, 180, 270 degrees
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(bs[i]->x, want[i][0], 1e-9) << i;
    EXPECT_NEAR(bs[i]->y, want[i][1], 1e-9) << i;
  }
}

TEST_F(Emitter, SpinTurnsThePatternAndItsChangeSwingsBackPastTheBound) {
  // One bullet with spin 3, reversal off: the emission angle turns 3 degrees a step.
  g::VospPattern p;
  g::vosp_pattern_init(p, 1, 0, 10, 1, 0, 3, 0, false, 3, 1, 0, 0, 0, 0);
  g::vosp_bullet_init(p, bulletObject, 1, 0, 0);
  g::HeatGauge heat;
  for (int s = 0; s < 4; ++s) {
    g::vosp_pattern_step(*shooter, p, heat);
    auto bs = emitted();
    ASSERT_EQ(bs.size(), 1u);
    EXPECT_NEAR(bs[0]->direction, 10 + 3 * s, 1e-9);
    clearEmitted();
  }
  // Spin 0 climbing by 1 with a bound of 5: 1 .. 6, back down past -5, then up again.
  g::VospPattern q;
  g::vosp_pattern_init(q, 1, 0, 0, 1, 0, 0, 1, true, 5, 1000, 0, 0, 0, 0);
  g::vosp_bullet_init(q, bulletObject, 1, 0, 0);
  std::vector<double> spins;
  for (int s = 0; s < 21; ++s) {
    g::vosp_pattern_step(*shooter, q, heat);
    spins.push_back(q.spin);
  }
  const std::vector<double> want = {1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1, 0, -1, -2, -3, -4, -5, -6, -5, -4, -3};
  EXPECT_EQ(spins, want);
  EXPECT_DOUBLE_EQ(q.base_angle, 0 + 1 + 2 + 3 + 4 + 5 + 6 + 5 + 4 + 3 + 2 + 1 + 0 - 1 - 2 - 3 - 4 - 5 - 6 - 5 - 4);
}

TEST_F(Emitter, HeatRisesOncePerVolleyAndNotWhileOverheated) {
  shooter->setVar("Damage", fw::Value(4.5));
  g::VospPattern p = pattern(5, 40, 1, 0);
  g::HeatGauge heat;
  heat.takeRates(0.05, 0, 0);
  g::vosp_pattern_step(*shooter, p, heat);
  EXPECT_EQ(emitted().size(), 5u);
  EXPECT_DOUBLE_EQ(heat.heat, 0.05) << "one increment for five bullets";
  for (auto* b : emitted()) EXPECT_EQ(b->Damage, 4.5) << "the shooter's Damage";
  clearEmitted();

  heat.heat = 1;
  heat.overheating = true;
  g::vosp_pattern_init(p, 5, 40, 0, 1, 0, 0, 0, false, 0, 30, 0, 0, 0, 0);
  g::vosp_pattern_step(*shooter, p, heat);
  EXPECT_EQ(emitted().size(), 5u) << "an overheated shooter still emits the volley it was asked for";
  EXPECT_EQ(heat.heat, 1);
  EXPECT_TRUE(heat.overheating);
}

TEST_F(Emitter, TheEnemyFormHandsItsDamageAndRunsFasterWithSpeedBuffs) {
  g::VospPattern p = pattern(3, 20, 1, 0, 30);
  g::vosp_pattern_step_enemy(*shooter, p, 7);
  ASSERT_EQ(emitted().size(), 3u);
  for (auto* b : emitted()) EXPECT_EQ(b->Damage, 7);
  clearEmitted();
  // A +50 % speed buff: the next volley after 20 steps instead of 30, and the spin 1.5 x.
  struct Case {
    double buff;
    int nextVolley;
  };
  for (const Case& c : {Case{0, 31}, Case{0.5, 21}, Case{1, 16}}) {
    g::VospPattern q = pattern(1, 0, 1, 0, 30);
    q.spin = 2;
    int next = -1;
    for (int s = 1; s <= 40 && next < 0; ++s) {
      g::vosp_pattern_step_enemy(*shooter, q, 1, c.buff);
      if (s > 1 && !emitted().empty()) next = s;
      clearEmitted();
    }
    EXPECT_EQ(next, c.nextVolley) << "buff " << c.buff;
    g::VospPattern r = pattern(1, 0, 1, 0, 30);
    r.spin = 2;
    g::vosp_pattern_step_enemy(*shooter, r, 1, c.buff);
    clearEmitted();
    EXPECT_DOUBLE_EQ(r.base_angle, 2 * (1 + c.buff));
  }
}

}  // namespace
