// The enemies' planner against the engine's A*: on random grids both find a path or neither,
// of the same length, from the start point to the goal point; a change to the grid is seen by
// the next plan; goals off the grid or on a blocked cell have no path.
#include <gtest/gtest.h>

#include "engine/core/random.hpp"
#include "engine/grid/astar.hpp"
#include "game/dungeon/enemies/base/enemy_paths.hpp"

namespace g = fw::game;

TEST(EnemyPaths, AgreeWithTheEnginesSearchOnRandomGrids) {
  fw::Random r(5);
  g::EnemyPathPlanner planner;
  int found = 0, none = 0;
  for (int round = 0; round < 40; ++round) {
    fw::PathGrid grid(0, 0, 24, 18, 16, 16);
    for (int i = 0; i < 140; ++i) grid.block({static_cast<int>(r.irandom(23)), static_cast<int>(r.irandom(17))});
    for (int k = 0; k < 20; ++k) {
      const double x1 = r.random_range(0, 384), y1 = r.random_range(0, 288);
      const double x2 = r.random_range(0, 384), y2 = r.random_range(0, 288);
      const auto want = fw::findPath(grid, x1, y1, x2, y2, true);
      const auto got = planner.plan(grid, x1, y1, x2, y2);
      ASSERT_EQ(got.has_value(), want.has_value()) << round << "/" << k;
      if (!got) {
        ++none;
        continue;
      }
      ++found;
      EXPECT_NEAR(got->length(), want->length(), 1e-6);
      EXPECT_EQ(got->points().front().x, x1);
      EXPECT_EQ(got->points().back().y, y2);
    }
  }
  EXPECT_GT(found, 100);
  EXPECT_GT(none, 100);
}

TEST(EnemyPaths, SeeAChangedGridAndRefuseGoalsOffItOrOnAWall) {
  g::EnemyPathPlanner planner;
  fw::PathGrid grid(0, 0, 10, 10, 16, 16);
  ASSERT_TRUE(planner.plan(grid, 8, 8, 150, 8));
  for (int row = 0; row < 10; ++row) grid.block({5, row});
  EXPECT_FALSE(planner.plan(grid, 8, 8, 150, 8)) << "the wall cuts the grid in two";
  grid.unblock({5, 9});
  EXPECT_TRUE(planner.plan(grid, 8, 8, 150, 8)) << "and the opening joins it again";
  EXPECT_FALSE(planner.plan(grid, 8, 8, 400, 8)) << "off the grid";
  EXPECT_FALSE(planner.plan(grid, 8, 8, 5 * 16 + 8, 8)) << "on a blocked cell";
  const auto same = planner.plan(grid, 8, 8, 12, 10);
  ASSERT_TRUE(same);
  EXPECT_EQ(same->pointCount(), 2) << "within one cell: start and goal";
}
