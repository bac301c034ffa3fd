// Authored paths (length, positions, speed factors, smooth curves) and the path follower's
// steps and end actions.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/grid/path.hpp"
#include "engine/grid/path_follower.hpp"

namespace {

using fw::Path;
using fw::PathEndAction;
using fw::PathFollower;
using fw::PathPoint;

// Left open, the three sides measure 30; closing adds the side from (0, 10) back to (0, 0), which
// makes 40.
Path square(bool closed) { return Path({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, closed); }

TEST(Path, LengthAndPositionsAlongStraightSpans) {
  struct C {
    bool closed;
    double fraction, x, y;
  };
  // Fractions are shares of the whole length. Half of the open 30 is 15: 10 along the first side
  // and 5 down the second, at (10, 5). On the closed path 0.875 * 40 = 35 is halfway up the
  // closing side, at (0, 5). Fractions outside 0 to 1 stop at the nearer end.
  const C cases[] = {
      {false, 0, 0, 0},      {false, 0.5, 10, 5}, {false, 1, 0, 10},  {false, 2, 0, 10},  {false, -1, 0, 0},
      {true, 0.5, 10, 10},   {true, 0.875, 0, 5}, {true, 1, 0, 0},    {true, 0.125, 5, 0},
  };
  for (const C& c : cases) {
    const Path p = square(c.closed);
    const PathPoint at = p.at(c.fraction);
    EXPECT_NEAR(at.x, c.x, 1e-9) << c.closed << " " << c.fraction;
    EXPECT_NEAR(at.y, c.y, 1e-9) << c.closed << " " << c.fraction;
  }
  EXPECT_EQ(square(false).length(), 30);
  EXPECT_EQ(square(true).length(), 40);
}

TEST(Path, DegeneratePaths) {
  // With no points there is nothing to interpolate, and the position falls back to 0.
  const Path none;
  EXPECT_EQ(none.length(), 0);
  EXPECT_EQ(none.at(0.5).x, 0);
  const Path one({{3, 4}});
  EXPECT_EQ(one.length(), 0);
  EXPECT_EQ(one.at(1).y, 4);
  // Coinciding points give every span zero length, even closed and smooth, and a fraction of it
  // must still answer the common point.
  Path stacked({{5, 5}, {5, 5}, {5, 5}}, true, true);
  EXPECT_EQ(stacked.length(), 0);
  EXPECT_EQ(stacked.at(0.3).x, 5);
}

TEST(Path, SpeedFactorsBlendBetweenPoints) {
  // The third number is a speed in percent. A quarter of the length 20 is 5, halfway between
  // factors 100 and 50, hence 75; the second span has 50 at both ends.
  const Path p({{0, 0, 100}, {10, 0, 50}, {20, 0, 50}});
  EXPECT_EQ(p.at(0).speed, 100);
  EXPECT_NEAR(p.at(0.25).speed, 75, 1e-9);
  EXPECT_NEAR(p.at(0.75).speed, 50, 1e-9);
}

TEST(Path, SmoothCurvePassesThroughEveryPoint) {
  Path p({{0, 0}, {20, 0}, {20, 20}, {0, 20}}, false, true);
  EXPECT_NEAR(p.at(0).x, 0, 1e-9);
  EXPECT_NEAR(p.at(1).y, 20, 1e-9);
  // Each control point lies on the curve: some sample comes within a hair of it.
  for (const PathPoint& c : p.points()) {
    double best = 1e9;
    // The curve is at least 60 long, so 2000 steps put samples roughly 0.03 apart, fine enough for
    // the 0.05 limit.
    for (int i = 0; i <= 2000; ++i) {
      const PathPoint s = p.at(i / 2000.0);
      best = std::min(best, std::hypot(s.x - c.x, s.y - c.y));
    }
    EXPECT_LT(best, 0.05) << c.x << "," << c.y;
  }
  // No sharp turn anywhere: the heading changes little from one sample to the next, where
  // the straight path turns by 90 degrees at once.
  double worst = 0, prevHeading = 0;
  for (int i = 1; i <= 400; ++i) {
    const PathPoint a = p.at((i - 1) / 400.0), b = p.at(i / 400.0);
    const double heading = std::atan2(b.y - a.y, b.x - a.x);
    // The remainder brings the difference into -pi to pi, so a heading passing from pi to -pi does
    // not count as a full turn. The first sample has no earlier heading to compare with.
    if (i > 1) worst = std::max(worst, std::fabs(std::remainder(heading - prevHeading, 2 * std::numbers::pi)));
    prevHeading = heading;
  }
  EXPECT_LT(worst, 0.3);
  const double open = p.length();
  // Length and positions must both follow the change: the end at fraction 1 moves from (0, 20) to
  // the first point.
  p.setClosed(true);
  EXPECT_GT(p.length(), open + 20);  // the closing span
  EXPECT_NEAR(p.at(1).x, 0, 1e-9);
  EXPECT_NEAR(p.at(1).y, 0, 1e-9);
}

// Both lists hold one entry for each step() call and must be equally long, since the loop runs
// over xs and reads ended at the same index.
struct FollowCase {
  const char* what;
  PathEndAction action;
  double speed;
  std::vector<double> xs;   // x after each step, on the path (0,0) -> (10,0)
  std::vector<bool> ended;  // step() results
  bool activeAfter;
};

TEST(PathFollower, EndActions) {
  // At speed 4 the third step from 8 aims at 12, which is 2 past the end. Stop holds at 10,
  // Restart carries the 2 over to x = 2, Continue lays the path on again from its end and reaches
  // 12, and Reverse folds back to 8. Landing exactly on an end, as Restart does from 6, also
  // counts as reaching it.
  const FollowCase cases[] = {
      {"stop", PathEndAction::Stop, 4, {4, 8, 10, 10}, {false, false, true, false}, false},
      {"restart", PathEndAction::Restart, 4, {4, 8, 2, 6, 0}, {false, false, true, false, true}, true},
      {"continue", PathEndAction::Continue, 4, {4, 8, 12, 16, 20, 24}, {false, false, true, false, true, false}, true},
      {"reverse", PathEndAction::Reverse, 4, {4, 8, 8, 4, 0, 4}, {false, false, true, false, true, false}, true},
      {"stop walking back", PathEndAction::Stop, -4, {6, 2, 0}, {false, false, true}, false},
      {"restart walking back", PathEndAction::Restart, -4, {6, 2, 8}, {false, false, true}, true},
  };
  for (const FollowCase& c : cases) {
    auto path = std::make_shared<const Path>(Path({{0, 0}, {10, 0}}));
    PathFollower f;
    f.start(path, c.speed, c.action, true, 0, 0);
    // A negative speed starts the walk at the far end of the path.
    EXPECT_EQ(f.x(), c.speed > 0 ? 0 : 10) << c.what;
    for (std::size_t i = 0; i < c.xs.size(); ++i) {
      // The result marks the step that reaches an end, not a standing state: after Stop, the next
      // call answers false.
      EXPECT_EQ(f.step(), c.ended[i]) << c.what << " step " << i;
      EXPECT_NEAR(f.x(), c.xs[i], 1e-9) << c.what << " step " << i;
    }
    EXPECT_EQ(f.active(), c.activeAfter) << c.what;
  }
}

TEST(PathFollower, StopLeavesPositionAtTheEnd) {
  PathFollower f;
  f.start(std::make_shared<const Path>(Path({{0, 0}, {0, 7}})), 5, PathEndAction::Stop, true, 0, 0);
  f.step();
  f.step();
  // Two steps of 5 would overshoot the length 7, yet the position is held at exactly 1.
  EXPECT_EQ(f.position(), 1);
  EXPECT_EQ(f.y(), 7);
  EXPECT_FALSE(f.active());
}

TEST(PathFollower, RelativeStartMovesThePathToTheInstance) {
  PathFollower f;
  // With the absolute flag false, the path is shifted by (-90, -80), so that its first point falls
  // on the instance at (10, 20).
  f.start(std::make_shared<const Path>(Path({{100, 100}, {100, 80}})), 5, PathEndAction::Stop, false, 10, 20);
  EXPECT_EQ(f.x(), 10);
  EXPECT_EQ(f.y(), 20);
  f.step();
  EXPECT_EQ(f.y(), 15);
  EXPECT_EQ(f.direction(), 90);  // moving up the screen
}

TEST(PathFollower, SpeedFactorScalesTheStep) {
  PathFollower f;
  // A factor of 50 percent halves the speed of 4, so one step covers 2.
  f.start(std::make_shared<const Path>(Path({{0, 0, 50}, {100, 0, 50}})), 4, PathEndAction::Stop, true, 0, 0);
  f.step();
  EXPECT_NEAR(f.x(), 2, 1e-9);
  EXPECT_EQ(f.speedFactor(), 50);
}

TEST(PathFollower, DirectionFollowsMotionAndHoldsWhenStill) {
  PathFollower f;
  f.start(std::make_shared<const Path>(Path({{10, 0}, {0, 0}, {0, 10}})), 5, PathEndAction::Stop, true, 10, 0);
  f.step();
  EXPECT_EQ(f.direction(), 180);
  // This step stops exactly on the corner (0, 0); the next goes 5 down, and only then is the
  // heading 270.
  f.step();
  f.step();
  EXPECT_EQ(f.direction(), 270);  // down the screen
  f.setSpeed(0);                  // paused: no motion, no turn
  EXPECT_FALSE(f.step());
  EXPECT_EQ(f.direction(), 270);
  f.setSpeed(5);
  f.step();
  EXPECT_NEAR(f.y(), 10, 1e-9);
}

TEST(PathFollower, ZeroLengthPathArrivesAtOnce) {
  PathFollower f;
  f.start(std::make_shared<const Path>(Path({{3, 3}, {3, 3}})), 1, PathEndAction::Restart, true, 3, 3);
  // Restart cannot use up any distance on a path without length, so the follower arrives and
  // becomes inactive instead of looping.
  EXPECT_TRUE(f.step());
  EXPECT_EQ(f.position(), 1);
  EXPECT_FALSE(f.active());
}

TEST(PathFollower, FastSpeedOverShortPathsKeepsFolding) {
  PathFollower f;
  f.start(std::make_shared<const Path>(Path({{0, 0}, {1, 0}})), 2.5, PathEndAction::Reverse, true, 0, 0);
  f.step();  // 0 -> 1 -> 0 -> 0.5, still heading forwards
  EXPECT_NEAR(f.x(), 0.5, 1e-9);
  // The sign of the speed flips at each end met. The first step meets two ends and keeps its sign;
  // the second meets three, the last by landing on it, and ends up negative.
  EXPECT_GT(f.speed(), 0);
  f.step();  // 0.5 -> 1 -> 0 -> 1, turning round there
  EXPECT_NEAR(f.x(), 1, 1e-9);
  EXPECT_LT(f.speed(), 0);
}

}  // namespace
