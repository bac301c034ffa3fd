// Easing by type number and the tweener's sixteen curves.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/easing/ease.hpp"
#include "engine/easing/tween_curves.hpp"

namespace {

using fw::ease;
using fw::EaseFamily;
using fw::EaseMode;

constexpr EaseFamily kFamilies[] = {EaseFamily::Back,    EaseFamily::Bounce, EaseFamily::Circ,  EaseFamily::Cubic,
                                    EaseFamily::Elastic, EaseFamily::Expo,   EaseFamily::Quad,  EaseFamily::Quart,
                                    EaseFamily::Quint,   EaseFamily::Sine};

TEST(Ease, EveryTypeStartsAtZeroAndEndsAtOne) {
  for (int type = 0; type <= fw::ease_type::Last; ++type) {
    if (type == 1) continue;  // unused number
    EXPECT_EQ(ease(type, 0), 0) << type;
    EXPECT_EQ(ease(type, 1), 1) << type;
    EXPECT_EQ(ease(type, -0.5), 0) << type;  // clamped
    EXPECT_EQ(ease(type, 3), 1) << type;
  }
}

TEST(Ease, NumbersUsedByTheGame) {
  EXPECT_EQ(fw::easeType(EaseFamily::Quart, EaseMode::Out), 23);
  EXPECT_EQ(fw::easeType(EaseFamily::Quint, EaseMode::Out), 26);
  EXPECT_EQ(fw::easeType(EaseFamily::Quint, EaseMode::In), 27);
  EXPECT_EQ(fw::easeType(EaseFamily::Back, EaseMode::Out), 2);
  EXPECT_EQ(fw::easeType(EaseFamily::Sine, EaseMode::InOut), 31);
  EXPECT_EQ(fw::easeType(EaseFamily::Back, EaseMode::OutIn), 32);
  EXPECT_EQ(fw::easeType(EaseFamily::Sine, EaseMode::OutIn), 41);
}

TEST(Ease, KnownMidValues) {
  struct C {
    int type;
    double x, y;
  };
  const C cases[] = {
      {0, 0.3, 0.3},
      {23, 0.5, 0.9375},                  // quart out: 1 - (1 - x)^4
      {26, 0.5, 0.96875},                 // quint out
      {27, 0.5, 0.03125},                 // quint in: x^5
      {21, 0.5, 0.25},                    // quad in
      {20, 0.5, 0.75},                    // quad out
      {22, 0.25, 0.125},                  // quad in-out
      {38, 0.25, 0.375},                  // quad out-in: out over the first half
      {38, 0.75, 0.625},                  // ... in over the second
      {12, 0.5, 0.125},                   // cubic in
      {29, 0.5, std::sqrt(0.5)},          // sine out
      {9, 0.5, 1 - std::sqrt(0.75)},      // circ in
      {18, 0.5, 1.0 / 32},                // expo in: 2^(10x - 10)
      {17, 0.5, 1 - 1.0 / 32},            // expo out
      {5, 0.5, 0.765625},                 // bounce out
      {5, 1 / 2.75, 1},                   // ... first landing
      {3, 0.5, -0.0876975},               // back in dips below 0
      {2, 0.5, 1.0876975},                // back out overshoots 1
  };
  for (const C& c : cases) EXPECT_NEAR(ease(c.type, c.x), c.y, 1e-7) << "type " << c.type << " at " << c.x;
  // Elastic out overshoots early and settles: above 1 somewhere in the first half.
  double peak = 0;
  for (int i = 1; i < 50; ++i) peak = std::max(peak, ease(14, i / 100.0));
  EXPECT_GT(peak, 1.0);
}

TEST(Ease, OutMirrorsInAndInOutIsSymmetric) {
  for (EaseFamily f : kFamilies)
    for (int i = 1; i < 20; ++i) {
      const double x = i / 20.0;
      EXPECT_NEAR(ease(f, EaseMode::Out, x), 1 - ease(f, EaseMode::In, 1 - x), 1e-9) << int(f) << " " << x;
      EXPECT_NEAR(ease(f, EaseMode::InOut, x), 1 - ease(f, EaseMode::InOut, 1 - x), 1e-9) << int(f) << " " << x;
      EXPECT_NEAR(ease(f, EaseMode::OutIn, x), 1 - ease(f, EaseMode::OutIn, 1 - x), 1e-9) << int(f) << " " << x;
    }
}

TEST(Ease, UnknownTypeIsLinearWithADebugLine) {
  fw::log::LogCapture log;
  EXPECT_EQ(ease(99, 0.4), 0.4);
  EXPECT_EQ(ease(1, 0.4), 0.4);
  EXPECT_EQ(log.count("unknown easing type"), 2);
  EXPECT_EQ(fw::easeBetween(23, 10, 20, 0.5), 19.375);
}

TEST(Ease, BackWithAChosenOvershoot) {
  // A hand falling 60 px on back-in with overshoot 1.5 first lifts to 64.8 px at 0.4.
  EXPECT_NEAR(60 - 60 * fw::backIn(0.4, 1.5), 64.8, 1e-9);
  EXPECT_NEAR(fw::backOut(0.5), ease(2, 0.5), 1e-12);
}

TEST(TweenCurves, EndsAndTheExponentialQuirks) {
  for (int i = 0; i < fw::kTweenCurveCount; ++i) {
    const auto curve = static_cast<fw::TweenCurve>(i);
    const double start = fw::tweenValue(curve, 0, 10, 100, 20);
    const double end = fw::tweenValue(curve, 20, 10, 100, 20);
    if (curve == fw::TweenCurve::EaseInExpo) {
      EXPECT_DOUBLE_EQ(start, 10 + 100.0 / 1024);
    } else {
      EXPECT_DOUBLE_EQ(start, 10) << i;
    }
    if (curve == fw::TweenCurve::EaseOutExpo) {
      EXPECT_DOUBLE_EQ(end, 10 + 100.0 * 1023 / 1024);
    } else {
      EXPECT_DOUBLE_EQ(end, 110) << i;
    }
  }
  // The default fade of opacity 1 -> 0 over 60 steps is still 1/1024 at its last curve step.
  EXPECT_DOUBLE_EQ(fw::tweenValue(fw::TweenCurve::EaseOutExpo, 60, 1, -1, 60), 1.0 / 1024);
  EXPECT_DOUBLE_EQ(fw::tweenValue(fw::TweenCurve::Linear, 5, 1, 1, 0), 2);  // no duration: the end
}

TEST(TweenCurves, MatchTheirEaseTypes) {
  // Each curve follows the shape of the ease type it maps to (inside the ends).
  for (int i = 0; i < fw::kTweenCurveCount; ++i) {
    const auto curve = static_cast<fw::TweenCurve>(i);
    for (int t = 1; t < 10; ++t)
      EXPECT_NEAR(fw::tweenValue(curve, t, 0, 1, 10), ease(fw::easeTypeOf(curve), t / 10.0), 1e-12)
          << i << " at " << t;
  }
  EXPECT_DOUBLE_EQ(fw::tweenValue(fw::TweenCurve::EaseOutInQuad, 5, 0, 100, 10), 50);
  EXPECT_NEAR(fw::tweenValue(fw::TweenCurve::EaseOutInQuad, 2.5, 0, 100, 10), 37.5, 1e-12);
  EXPECT_NEAR(fw::tweenValue(fw::TweenCurve::EaseInOutCubic, 7.5, 0, 100, 10), 93.75, 1e-12);
}

}  // namespace
