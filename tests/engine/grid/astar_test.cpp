// Path grids and A*: cell look-ups, blocking, and the paths found (walkable, shortest,
// with the corner rule).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/grid/astar.hpp"

namespace {

using fw::GridCell;
using fw::Path;
using fw::PathGrid;

// Builds a grid of 16-pixel cells from rows of text: '#' blocked, anything else free.
PathGrid gridFrom(const std::vector<std::string>& rows, double cell = 16) {
  PathGrid g(0, 0, static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), cell, cell);
  for (int r = 0; r < g.rows(); ++r)
    for (int c = 0; c < g.columns(); ++c)
      if (rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == '#') g.block({c, r});
  return g;
}

// Every step goes to a free neighbouring cell and never cuts a blocked corner.
void expectWalkable(const PathGrid& g, const std::vector<GridCell>& cells, bool diagonal) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    EXPECT_FALSE(g.isBlocked(cells[i])) << "cell " << i;
    if (i == 0) continue;
    const int dc = cells[i].column - cells[i - 1].column, dr = cells[i].row - cells[i - 1].row;
    ASSERT_LE(std::abs(dc), 1);
    ASSERT_LE(std::abs(dr), 1);
    ASSERT_NE(std::abs(dc) + std::abs(dr), 0);
    if (dc != 0 && dr != 0) {
      ASSERT_TRUE(diagonal) << "corner step without diagonal steps at " << i;
      EXPECT_FALSE(g.isBlocked({cells[i - 1].column + dc, cells[i - 1].row})) << "cut corner at " << i;
      EXPECT_FALSE(g.isBlocked({cells[i - 1].column, cells[i - 1].row + dr})) << "cut corner at " << i;
    }
  }
}

TEST(PathGrid, CellsBordersAndRectangles) {
  PathGrid g(32, 16, 4, 3, 16, 8);
  EXPECT_EQ(*g.cellAt(32, 16), (GridCell{0, 0}));
  EXPECT_EQ(*g.cellAt(48, 24), (GridCell{1, 1}));  // borders belong to the cell right/below
  EXPECT_FALSE(g.cellAt(31.9, 16));
  EXPECT_FALSE(g.cellAt(96, 16));
  EXPECT_TRUE(g.isBlockedAt(0, 0));  // outside counts as blocked
  EXPECT_FALSE(g.isBlockedAt(40, 20));
  EXPECT_EQ(g.centreX(1), 56);
  EXPECT_EQ(g.centreY(2), 36);

  g.blockRect(32, 16, 47, 23);  // exactly cell (0, 0), edges inclusive
  EXPECT_TRUE(g.isBlocked({0, 0}));
  EXPECT_FALSE(g.isBlocked({1, 0}));
  EXPECT_FALSE(g.isBlocked({0, 1}));
  g.blockRect(200, 39, 48, 24);  // corners in any order; clipped to the grid
  for (int c = 1; c < 4; ++c)
    for (int r = 1; r < 3; ++r) EXPECT_TRUE(g.isBlocked({c, r})) << c << "," << r;
  EXPECT_FALSE(g.isBlocked({1, 0}));
  g.unblockRect(0, 0, 1000, 1000);
  EXPECT_FALSE(g.isBlocked({0, 0}));
  EXPECT_FALSE(g.isBlocked({3, 2}));
}

TEST(AStar, StraightLineInTheOpen) {
  const PathGrid g = gridFrom({"......", "......", "......"});
  for (bool diagonal : {false, true}) {
    const auto path = fw::findPath(g, 4, 20, 90, 22, diagonal);
    ASSERT_TRUE(path);
    const auto& pts = path->points();
    ASSERT_EQ(pts.size(), 6u);  // start, four cell centres, goal
    EXPECT_EQ(pts.front().x, 4);
    EXPECT_EQ(pts.front().y, 20);
    EXPECT_EQ(pts.back().x, 90);
    EXPECT_EQ(pts.back().y, 22);
    for (std::size_t i = 1; i + 1 < pts.size(); ++i) {
      EXPECT_EQ(pts[i].x, 16 * i + 8);
      EXPECT_EQ(pts[i].y, 24);
    }
  }
}

TEST(AStar, NoPathCases) {
  const PathGrid g = gridFrom({"..#...", "..#...", "..#..."});
  struct C {
    const char* what;
    double x1, y1, x2, y2;
  };
  const C cases[] = {
      {"wall between", 8, 8, 88, 8},
      {"start blocked", 40, 8, 88, 8},
      {"goal blocked", 8, 8, 40, 40},
      {"start outside", -5, 8, 8, 8},
      {"goal outside", 8, 8, 8, 48},
  };
  for (const C& c : cases)
    for (bool diagonal : {false, true})
      EXPECT_FALSE(fw::findPath(g, c.x1, c.y1, c.x2, c.y2, diagonal)) << c.what << " diagonal=" << diagonal;
}

TEST(AStar, SameCellIsStartThenGoal) {
  const PathGrid g = gridFrom({"..", ".."});
  const auto path = fw::findPath(g, 2, 3, 12, 14, false);
  ASSERT_TRUE(path);
  ASSERT_EQ(path->pointCount(), 2);
  EXPECT_EQ(path->points()[1].x, 12);
  EXPECT_NEAR(path->length(), std::hypot(10, 11), 1e-9);
  const auto still = fw::findPath(g, 5, 5, 5, 5, true);
  ASSERT_TRUE(still);
  EXPECT_EQ(still->length(), 0);
}

TEST(AStar, DiagonalStepsNeverCutCorners) {
  // Two blocked cells touching at a corner: the gap between them is no way through.
  const std::vector<std::string> rows = {
      ".....",
      ".#...",
      "..#..",
      ".....",
  };
  const PathGrid g = gridFrom(rows);
  const auto cells = fw::findCellPath(g, {2, 1}, {1, 2}, true);
  ASSERT_TRUE(cells);
  expectWalkable(g, *cells, true);
  EXPECT_GT(cells->size(), 2u);  // it had to go round

  // In the open the diagonal path is shorter than the four-way one.
  const PathGrid open = gridFrom({"......", "......", "......", "......", "......", "......"});
  const auto diag = fw::findPath(open, 8, 8, 88, 88, true);
  const auto four = fw::findPath(open, 8, 8, 88, 88, false);
  ASSERT_TRUE(diag && four);
  EXPECT_NEAR(diag->length(), 80 * std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(four->length(), 160, 1e-9);
}

TEST(AStar, ShortestWayAroundAMaze) {
  const std::vector<std::string> rows = {
      "..........",
      ".########.",
      ".#......#.",
      ".#.####.#.",
      ".#.#..#.#.",
      ".#.#..#...",
      "...#......",
  };
  const PathGrid g = gridFrom(rows);
  for (bool diagonal : {false, true}) {
    const auto cells = fw::findCellPath(g, {4, 4}, {0, 0}, diagonal);
    ASSERT_TRUE(cells);
    expectWalkable(g, *cells, diagonal);
    EXPECT_EQ(cells->front(), (GridCell{4, 4}));
    EXPECT_EQ(cells->back(), (GridCell{0, 0}));
  }
  // Four-way, out of the pocket at the bottom: round by the right edge and the top row is
  // 2 + 3 + 1 + 2 + 5 + 9 = 22 steps; back through the inner ring and down the left is 26.
  // The search must find the shorter one, not merely a way.
  const auto cells = fw::findCellPath(g, {4, 4}, {0, 0}, false);
  ASSERT_TRUE(cells);
  EXPECT_EQ(cells->size(), 23u);
  EXPECT_EQ((*cells)[cells->size() - 2], (GridCell{1, 0}));  // arrives along the top row
}

TEST(AStar, NonSquareCellsMeasureInPixels) {
  // Cells 8 wide and 16 tall: crossing 4 columns costs less than crossing 3 rows.
  PathGrid g(0, 0, 5, 5, 8, 16);
  g.block({2, 1});
  g.block({2, 2});
  g.block({2, 3});
  const auto cells = fw::findCellPath(g, {0, 2}, {4, 2}, false);
  ASSERT_TRUE(cells);
  expectWalkable(g, *cells, false);
  double cost = 0;
  for (std::size_t i = 1; i < cells->size(); ++i) cost += (*cells)[i].column != (*cells)[i - 1].column ? 8 : 16;
  EXPECT_EQ(cost, 4 * 8 + 4 * 16);  // round the wall: 2 rows out and 2 back
}

TEST(AStar, SameInputSamePath) {
  const PathGrid g = gridFrom({"........", "........", "........", "........"});
  const auto a = fw::findCellPath(g, {0, 0}, {7, 3}, false);
  const auto b = fw::findCellPath(g, {0, 0}, {7, 3}, false);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(*a, *b);
}

}  // namespace
