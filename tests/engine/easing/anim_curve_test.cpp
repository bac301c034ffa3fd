// Animation curve channels: the three interpolations, clamping and channel look-up.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/easing/anim_curve.hpp"

namespace {

using fw::AnimCurve;
using fw::CurveChannel;
using fw::CurveInterp;

CurveChannel peak(CurveInterp i) { return CurveChannel("v", i, {{0, 0}, {0.5, 10}, {1, 0}}); }

TEST(AnimCurve, Interpolations) {
  struct C {
    CurveInterp interp;
    double pos, y;
  };
  const C cases[] = {
      {CurveInterp::Linear, 0.25, 5},   {CurveInterp::Linear, 0.75, 5},  {CurveInterp::Linear, 0.5, 10},
      {CurveInterp::Step, 0.49, 0},     {CurveInterp::Step, 0.5, 10},    {CurveInterp::Step, 0.99, 10},
      {CurveInterp::Step, 1, 0},
      // Smooth: through the points, rounder than the straight line (flat at the peak).
      {CurveInterp::Smooth, 0.5, 10},   {CurveInterp::Smooth, 0.25, 5.625}, {CurveInterp::Smooth, 0.75, 5.625},
      {CurveInterp::Smooth, 0, 0},      {CurveInterp::Smooth, 1, 0},
      // Clamped positions.
      {CurveInterp::Linear, -1, 0},     {CurveInterp::Smooth, 7, 0},
  };
  for (const C& c : cases)
    EXPECT_NEAR(peak(c.interp).evaluate(c.pos), c.y, 1e-12) << int(c.interp) << " at " << c.pos;
}

TEST(AnimCurve, PointsInsideTheRangeHoldTheirEnds) {
  const CurveChannel c("x", CurveInterp::Smooth, {{0.8, 7}, {0.2, 3}});  // given out of order
  EXPECT_EQ(c.points().front().x, 0.2);
  EXPECT_EQ(c.evaluate(0.1), 3);
  EXPECT_EQ(c.evaluate(0.9), 7);
  EXPECT_NEAR(c.evaluate(0.5), 5, 1e-12);  // symmetric between the two
  EXPECT_EQ(CurveChannel("e", CurveInterp::Linear, {}).evaluate(0.5), 0);
  const CurveChannel one("o", CurveInterp::Smooth, {{0.3, 4}});
  EXPECT_EQ(one.evaluate(0), 4);
  EXPECT_EQ(one.evaluate(1), 4);
}

TEST(AnimCurve, SmoothStaysContinuousOverUnevenSpacing) {
  // Close points next to a long span: no jump and no wild swing either side of the joins.
  const CurveChannel c("a", CurveInterp::Smooth, {{0, 0}, {0.1, 1}, {0.2, 2}, {1, 10}});
  for (double x : {0.1, 0.2}) {
    EXPECT_NEAR(c.evaluate(x - 1e-9), c.evaluate(x + 1e-9), 1e-6) << x;
  }
  for (int i = 0; i <= 100; ++i) {
    const double y = c.evaluate(i / 100.0);
    EXPECT_GE(y, -0.5);
    EXPECT_LE(y, 10.5);
  }
}

TEST(AnimCurve, StepJumpsAtRepeatedX) {
  CurveChannel c("s", CurveInterp::Linear, {{0, 0}, {0.5, 0}, {1, 1}});
  c.addPoint(0.5, 8);  // after the existing point at 0.5: the value jumps there
  EXPECT_EQ(c.evaluate(0.5), 8);
  EXPECT_NEAR(c.evaluate(0.75), 4.5, 1e-12);
  EXPECT_EQ(c.evaluate(0.4999), 0);
}

TEST(AnimCurve, ChannelsByNameAndIndex) {
  AnimCurve recoil("recoil");
  recoil.addChannel(CurveChannel("angle", CurveInterp::Linear, {{0, 20}, {1, 0}}));
  recoil.addChannel(CurveChannel("x", CurveInterp::Linear, {{0, 4}, {1, 0}}));
  EXPECT_EQ(recoil.channelCount(), 2);
  EXPECT_EQ(recoil.evaluate("angle", 0.25), 15);
  EXPECT_EQ(recoil.evaluate(1, 0.5), 2);
  recoil.addChannel(CurveChannel("x", CurveInterp::Step, {{0, 9}}));  // replaces by name
  EXPECT_EQ(recoil.channelCount(), 2);
  EXPECT_EQ(recoil.evaluate("x", 0.5), 9);

  fw::log::LogCapture log;
  EXPECT_EQ(recoil.evaluate("alpha", 0.5), 0);
  EXPECT_EQ(recoil.evaluate(5, 0.5), 0);
  EXPECT_EQ(log.count("has no channel"), 2);
}

}  // namespace
