// The fishing line's curve: it leaves the first point along the start angle, turns the short
// way round towards the chord, and ends exactly on the second point.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "game/core/fx/draw_curve.hpp"

namespace g = fw::game;

namespace {

constexpr double kRad = std::numbers::pi / 180;

struct CurveCase {
  const char* name;
  double x1, y1, x2, y2, start;
  double firstHeading;  // of the first segment, degrees (y grows downward)
};

class Curve : public ::testing::TestWithParam<CurveCase> {};

TEST_P(Curve, LeavesAlongTheStartAngleAndEndsOnThePoint) {
  const CurveCase& c = GetParam();
  const auto pts = g::curve_points(c.x1, c.y1, c.x2, c.y2, c.start, 50);
  ASSERT_EQ(pts.size(), 51u);
  EXPECT_EQ(pts.front().x, c.x1);
  EXPECT_EQ(pts.front().y, c.y1);
  EXPECT_EQ(pts.back().x, c.x2);
  EXPECT_EQ(pts.back().y, c.y2);
  const double heading = std::atan2(-(pts[1].y - pts[0].y), pts[1].x - pts[0].x) / kRad;
  EXPECT_NEAR(std::remainder(heading - c.firstHeading, 360), 0, 0.05);
  // The points run out evenly in distance from the first.
  const double dist = std::hypot(c.x2 - c.x1, c.y2 - c.y1);
  for (int i = 0; i <= 50; ++i)
    EXPECT_NEAR(std::hypot(pts[i].x - c.x1, pts[i].y - c.y1), dist * i / 50, 1e-9) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Curve,
    ::testing::Values(CurveCase{"straight_along_the_chord", 0, 0, 100, 0, 0, 0},
                      CurveCase{"arcs_up_then_down", 0, 0, 100, 0, 90, 88.2},
                      CurveCase{"a_tall_float_down_the_screen", 10, 10, 10, 80, 0, -1.8},
                      // 170 degrees to a chord of -170: twenty degrees on, not 340 back
                      CurveCase{"the_short_way_round", 0, 0, -100, 17.6327, 170, 170.4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CurveShape, TheMiddleBendsOffTheChordAndAStraightLineDoesNot) {
  const auto straight = g::curve_points(0, 0, 100, 0, 0, 50);
  for (const auto& p : straight) EXPECT_NEAR(p.y, 0, 1e-9);
  const auto bent = g::curve_points(0, 0, 100, 0, 60, 50);
  EXPECT_LT(bent[25].y, -10) << "leaving upwards, the line bows above the chord";
  EXPECT_EQ(g::curve_points(0, 0, 5, 5, 0, 0).size(), 2u) << "at least one segment";
}

}  // namespace
