/*
 * Finds the cheapest route between two grid cells with A* and turns it into a path in room pixels.
 * findPath looks up the cells under two points, hands them to findCellPath and puts the exact
 * points in place of the end cells' centres. The search tables are flat arrays, row by row, local
 * to each call.
 */
#include "engine/grid/astar.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <queue>

namespace fw {
namespace {

struct Open {
  double f, h;
  std::uint32_t order;  // insertion count: first in, first out among equals
  int cell;
};

// Lowest f first; among equal f the one nearer the goal, then the older entry.
struct Later {
  // The priority queue keeps its greatest element on top, so true means that a is taken after b.
  bool operator()(const Open& a, const Open& b) const {
    if (a.f != b.f) return a.f > b.f;
    if (a.h != b.h) return a.h > b.h;
    return a.order > b.order;
  }
};

struct Step {
  int dc, dr;
};
// The four straight steps come first, so a search without diagonals can stop after four of them.
constexpr Step kSteps[8] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}, {-1, 1}, {-1, -1}, {1, -1}};

// The cost of the best unobstructed route, so the estimate never overshoots.
double estimate(int dc, int dr, double cw, double ch, double diagCost, bool diagonal) {
  const double a = std::abs(dc), b = std::abs(dr);
  if (!diagonal) return a * cw + b * ch;
  // Corner steps cover the shorter distance, straight ones the rest: 3 columns and 1 row of 16
  // pixel cells give 22.6 + 2 * 16 = 54.6.
  const double m = std::min(a, b);
  return m * diagCost + (a - m) * cw + (b - m) * ch;
}

}  // namespace

std::optional<std::vector<GridCell>> findCellPath(const PathGrid& grid, GridCell start, GridCell goal,
                                                  bool diagonal) {
  if (!grid.inBounds(start) || !grid.inBounds(goal) || grid.isBlocked(start) || grid.isBlocked(goal))
    return std::nullopt;
  const int w = grid.columns(), h = grid.rows();
  const double cw = grid.cellWidth(), ch = grid.cellHeight();
  const double diagCost = std::hypot(cw, ch);
  const auto index = [w](GridCell c) { return c.row * w + c.column; };
  const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);

  std::vector<double> cost(count, std::numeric_limits<double>::infinity());
  std::vector<int> parent(count, -1);
  std::vector<unsigned char> done(count, 0);
  std::priority_queue<Open, std::vector<Open>, Later> open;
  std::uint32_t order = 0;

  const int startIdx = index(start), goalIdx = index(goal);
  cost[static_cast<std::size_t>(startIdx)] = 0;
  const double h0 = estimate(goal.column - start.column, goal.row - start.row, cw, ch, diagCost, diagonal);
  open.push({h0, h0, order++, startIdx});

  while (!open.empty()) {
    const Open cur = open.top();
    open.pop();
    const std::size_t ci = static_cast<std::size_t>(cur.cell);
    // A cell is pushed again when a cheaper route to it turns up; its older entry stays queued and
    // is dropped here.
    if (done[ci]) continue;
    done[ci] = 1;
    if (cur.cell == goalIdx) break;
    const GridCell c{cur.cell % w, cur.cell / w};
    for (int s = 0; s < (diagonal ? 8 : 4); ++s) {
      const GridCell n{c.column + kSteps[s].dc, c.row + kSteps[s].dr};
      // Neighbours beyond the edge count as blocked, so index() below gets only cells inside the
      // grid.
      if (grid.isBlocked(n)) continue;
      const bool corner = kSteps[s].dc != 0 && kSteps[s].dr != 0;
      if (corner && (grid.isBlocked({n.column, c.row}) || grid.isBlocked({c.column, n.row}))) continue;
      const std::size_t ni = static_cast<std::size_t>(index(n));
      if (done[ni]) continue;
      const double g = cost[ci] + (corner ? diagCost : (kSteps[s].dc != 0 ? cw : ch));
      // On equal cost the parent found first stays.
      if (g >= cost[ni]) continue;
      cost[ni] = g;
      parent[ni] = cur.cell;
      const double hn = estimate(goal.column - n.column, goal.row - n.row, cw, ch, diagCost, diagonal);
      open.push({g + hn, hn, order++, static_cast<int>(ni)});
    }
  }
  if (!done[static_cast<std::size_t>(goalIdx)]) return std::nullopt;

  std::vector<GridCell> cells;
  // The start cell keeps parent -1, which ends the walk back; when start and goal are the same
  // cell, the list holds just that one.
  for (int i = goalIdx; i != -1; i = parent[static_cast<std::size_t>(i)]) cells.push_back({i % w, i / w});
  std::reverse(cells.begin(), cells.end());
  return cells;
}

std::optional<Path> findPath(const PathGrid& grid, double x1, double y1, double x2, double y2, bool diagonal) {
  const std::optional<GridCell> a = grid.cellAt(x1, y1), b = grid.cellAt(x2, y2);
  if (!a || !b) return std::nullopt;
  const std::optional<std::vector<GridCell>> cells = findCellPath(grid, *a, *b, diagonal);
  if (!cells) return std::nullopt;
  std::vector<PathPoint> points;
  // One cell gives two points, the exact start and goal; otherwise n cells give n points.
  points.reserve(cells->size() + 1);
  points.push_back({x1, y1});
  for (std::size_t i = 1; i + 1 < cells->size(); ++i)
    points.push_back({grid.centreX((*cells)[i].column), grid.centreY((*cells)[i].row)});
  points.push_back({x2, y2});
  return Path(std::move(points));
}

}  // namespace fw
