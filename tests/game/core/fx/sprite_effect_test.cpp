// Sprite springs: the spring step, a fresh record's first swell, critically damped and
// ringing stretches, a flick at frequency 0, and what the draw methods place.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/core/fx/sprite_effect.hpp"

using fw::game::numeric_springing;
using fw::game::Sprite_Effect;

namespace {

// A record whose channels have come to rest (velocities near 0).
Sprite_Effect settled() {
  Sprite_Effect e;
  for (int i = 0; i < 1200; ++i) e.update();
  for (const auto* c : {&e.x_scale_effect, &e.y_scale_effect, &e.angle_effect, &e.x_shift_effect, &e.y_shift_effect})
    EXPECT_LT(std::abs(c->velocity), 1e-9);
  return e;
}

TEST(NumericSpringing, IsTheImplicitEulerStep) {
  // h = 1/12 s, omega = 2 pi: the denominator is 1 + 2 h omega + (h omega)^2.
  const double h = 1.0 / 12, w = 2 * 3.14159265358979323846;
  const double delta = 1 + 2 * h * w + h * h * w * w;
  const auto s = numeric_springing(1.5, 0.25, 1, 1, 1, 5);
  EXPECT_NEAR(s.value, ((1 + 2 * h * w) * 1.5 + h * 0.25 + h * h * w * w) / delta, 1e-12);
  EXPECT_NEAR(s.velocity, (0.25 + h * w * w * (1 - 1.5)) / delta, 1e-12);
  // Frequency 0: the velocity stays, the value drifts by h times it.
  const auto f = numeric_springing(30, 2, 0, 0.5, 0, 1);
  EXPECT_DOUBLE_EQ(f.value, 30 + 2.0 / 60);
  EXPECT_DOUBLE_EQ(f.velocity, 2);
}

// A channel resting on its target is left alone by update(); that is only right if the
// step itself would keep it exactly there, for every damping and frequency in use.
TEST(NumericSpringing, ARestingChannelStaysExactlyOnItsTarget) {
  for (double target : {0.0, 1.0})
    for (double damping : {0.0, 0.1, 0.4, 0.7, 1.0})
      for (double frequency : {0.0, 1.0, 2.5, 5.0, 7.3})
        for (double steps : {1.0, 5.0}) {
          const auto s = numeric_springing(target, 0, target, damping, frequency, steps);
          EXPECT_EQ(s.value, target) << damping << " " << frequency;
          EXPECT_EQ(s.velocity, 0);
        }
}

// update() leaves a channel at rest alone; whatever it skips, every channel (each with its
// own target and step length) must land exactly where the full spring step does, step after
// step.
TEST(SpriteEffect, UpdateLandsWhereTheFullStepDoes) {
  struct Case {
    double value, velocity, damping, frequency;
  };
  const Case cases[] = {{0, 0, 0.1, 5},     {45, 0, 0, 0},      {-270.5, 3.25, 0.4, 0}, {0.001, -0.5, 1, 0},
                        {12, 0.75, 0.1, 2}, {12, 0.75, 0.1, 2}, {0, 1e-9, 0.7, 0},      {1.5, 0, 1, 1}};
  for (const Case& c : cases) {
    Sprite_Effect e;
    Sprite_Effect::Channel* channels[] = {&e.x_scale_effect, &e.y_scale_effect, &e.angle_effect, &e.x_shift_effect,
                                          &e.y_shift_effect};
    const double targets[] = {1, 1, 0, 0, 0}, frames[] = {5, 5, 1, 1, 1};
    for (Sprite_Effect::Channel* ch : channels) *ch = {c.value, c.velocity, c.damping, c.frequency};
    for (int step = 0; step < 2; ++step) {
      Sprite_Effect::Channel before[5];
      for (int k = 0; k < 5; ++k) before[k] = *channels[k];
      e.update();
      for (int k = 0; k < 5; ++k) {
        const auto want = numeric_springing(before[k].value, before[k].velocity, targets[k], c.damping, c.frequency,
                                            frames[k]);
        EXPECT_EQ(channels[k]->value, want.value) << "channel " << k << " step " << step << " value " << c.value;
        EXPECT_EQ(channels[k]->velocity, want.velocity) << "channel " << k << " step " << step;
      }
    }
    EXPECT_EQ(e.x_scale, e.x_scale_effect.value);
    EXPECT_EQ(e.angle, e.angle_effect.value);
    EXPECT_EQ(e.y_shift, e.y_shift_effect.value);
  }
}

TEST(SpriteEffect, AFreshRecordSwellsByItselfAndSettles) {
  Sprite_Effect e;
  EXPECT_EQ(e.x_scale_effect.velocity, 1);
  EXPECT_EQ(e.angle_effect.damping, 0.1);
  EXPECT_EQ(e.x_shift_effect.frequency, 5);
  e.update();
  EXPECT_NEAR(e.x_scale, 1.0359, 1e-4);
  EXPECT_NEAR(e.y_scale, 1.0359, 1e-4);
  EXPECT_NEAR(e.angle, 0.012, 1e-3);
  EXPECT_NEAR(e.x_shift, 0.008, 1e-3);
  EXPECT_NEAR(e.y_shift, 0.008, 1e-3);
  e.update();
  EXPECT_NEAR(e.x_scale, 1.047, 1e-3);
  for (int i = 0; i < 60; ++i) e.update();
  EXPECT_NEAR(e.x_scale, 1, 1e-3);
}

struct StretchCase {
  const char* name;
  double x, y, damping, frequency;
  std::vector<double> xs;  // x_scale after each update
};

class SpriteEffectStretch : public ::testing::TestWithParam<StretchCase> {};

TEST_P(SpriteEffectStretch, FollowsTheSpring) {
  const StretchCase& k = GetParam();
  Sprite_Effect e = settled();
  e.stretch(k.x, k.y, k.damping, k.frequency);
  for (std::size_t i = 0; i < k.xs.size(); ++i) {
    e.update();
    EXPECT_NEAR(e.x_scale, k.xs[i], 1.5e-3) << "update " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteEffectStretch,
    ::testing::Values(StretchCase{"land", 1.5, 0.5, 1, 2, {1.369, 1.241, 1.148, 1.087}},
                      StretchCase{"ring", 1.05, 0.98, 0.2, 1, {1.041, 1.027, 1.013, 1.001, 0.993, 0.988, 0.988}}),
    [](const ::testing::TestParamInfo<StretchCase>& i) { return std::string(i.param.name); });

TEST(SpriteEffect, ACriticallyDampedLandingNeverPassesRest) {
  Sprite_Effect e = settled();
  e.stretch(1.5, 0.5, 1, 2);
  const double ys[] = {0.631, 0.759, 0.852, 0.913};
  for (int i = 0; i < 40; ++i) {
    e.update();
    if (i < 4) {
      EXPECT_NEAR(e.y_scale, ys[i], 1.5e-3);
    }
    EXPECT_GE(e.x_scale, 1);
    EXPECT_LE(e.y_scale, 1);
  }
}

TEST(SpriteEffect, ALightlyDampedStretchRingsBackAboveRest) {
  Sprite_Effect e = settled();
  e.stretch(1.05, 0.98, 0.2, 1);
  double low = 2, highAfterLow = 0;
  for (int i = 0; i < 30; ++i) {
    e.update();
    if (e.x_scale < low) low = e.x_scale;
    else if (low < 1) highAfterLow = std::max(highAfterLow, e.x_scale);
  }
  EXPECT_NEAR(low, 0.988, 1e-3);
  EXPECT_NEAR(highAfterLow, 1.003, 1e-3);
}

TEST(SpriteEffect, SettingKeepsVelocityAndDefaultsToThePresentTuning) {
  Sprite_Effect e;
  e.stretch(1.2, 0.8, 0.5, 3);
  e.stretch(1.1);  // damping and frequency stay 0.5 and 3, y goes back to 1
  EXPECT_EQ(e.x_scale_effect.value, 1.1);
  EXPECT_EQ(e.y_scale_effect.value, 1);
  EXPECT_EQ(e.y_scale_effect.damping, 0.5);
  EXPECT_EQ(e.x_scale_effect.frequency, 3);
  EXPECT_EQ(e.x_scale_effect.velocity, 1);
  e.shove(4, -2);
  EXPECT_EQ(e.y_shift_effect.value, -2);
  EXPECT_EQ(e.x_shift_effect.damping, 0.8);
  e.flick(45, 0.3);
  EXPECT_EQ(e.angle_effect.value, 45);
  EXPECT_EQ(e.angle_effect.damping, 0.3);
  EXPECT_EQ(e.angle_effect.frequency, 5);
}

TEST(SpriteEffect, AFlickAtFrequencyZeroHoldsTheAngleWithAConstantDrift) {
  Sprite_Effect e;
  for (const double direction : {0.0, 90.0, 135.0, -30.0, 270.0}) {
    e.flick(direction, 0, 0);
    e.update();
    EXPECT_NEAR(e.angle, direction + 1.0 / 60, 1e-12);
  }
}

TEST(SpriteEffect, DrawPlacesTheSpriteByShiftScaleAngleAndAlpha) {
  Sprite_Effect e;
  e.shove(3, -2, 0.8, 0);
  e.stretch(1.5, 0.5, 1, 0);
  e.flick(30, 0.1, 0);
  e.update();
  e.color = 255;
  e.alpha = 0.6;
  const auto p = e.placement(100, 50);
  EXPECT_NEAR(p.x, 100 + e.x_shift, 1e-12);
  EXPECT_NEAR(p.y, 50 + e.y_shift, 1e-12);
  EXPECT_EQ(p.xscale, e.x_scale);
  EXPECT_EQ(p.angle, e.angle);
  EXPECT_EQ(p.colour, 255);
  EXPECT_EQ(p.alpha, 0.6);
  const auto half = e.placement(100, 50, 0.5);  // draw_scale
  EXPECT_EQ(half.xscale, e.x_scale * 0.5);
  EXPECT_EQ(half.yscale, e.y_scale * 0.5);
  EXPECT_EQ(e.x_scale, e.x_scale_effect.value);  // the record's own scales untouched
  EXPECT_EQ(e.placement(0, 0, 1, 0.25).alpha, 0.25);  // draw_alpha
  e.draw(-1, 0, 0, 0);  // no sprite: nothing drawn, no harm
}

}  // namespace
