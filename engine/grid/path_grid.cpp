/*
 * Maps room coordinates to cells and marks single points or whole rectangles as free or blocked.
 * Lookups go through indexOf(), whose results just outside the grid stand for everything beyond
 * that edge.
 */
#include "engine/grid/path_grid.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace fw {

PathGrid::PathGrid(double left, double top, int columns, int rows, double cellWidth, double cellHeight)
    : left_(left),
      top_(top),
      cellW_(cellWidth > 0 ? cellWidth : 1),
      cellH_(cellHeight > 0 ? cellHeight : 1),
      blocked_(std::max(columns, 0), std::max(rows, 0), 0) {
  touched();
}

// One counter serves all grids, and the atomic increment keeps two threads from drawing the same
// number.
void PathGrid::touched() {
  static std::atomic<std::uint64_t> counter{0};
  version_ = ++counter;
}

int PathGrid::indexOf(double v, double origin, double size, int count) {
  const double i = std::floor((v - origin) / size);
  // Clamping comes before the cast because converting a double too large for int is undefined.
  return static_cast<int>(std::clamp(i, -1.0, static_cast<double>(count)));
}

std::optional<GridCell> PathGrid::cellAt(double x, double y) const {
  const GridCell c{indexOf(x, left_, cellW_, columns()), indexOf(y, top_, cellH_, rows())};
  if (!inBounds(c)) return std::nullopt;
  return c;
}

bool PathGrid::isBlockedAt(double x, double y) const {
  const std::optional<GridCell> c = cellAt(x, y);
  return !c || isBlocked(*c);
}

void PathGrid::setRectBlocked(double x1, double y1, double x2, double y2, bool blocked) {
  // A rectangle wholly left of the grid gives c0 = 0 and c1 = -1, so the loop does not run.
  const int c0 = std::max(0, indexOf(std::fmin(x1, x2), left_, cellW_, columns()));
  const int c1 = std::min(columns() - 1, indexOf(std::fmax(x1, x2), left_, cellW_, columns()));
  const int r0 = std::max(0, indexOf(std::fmin(y1, y2), top_, cellH_, rows()));
  const int r1 = std::min(rows() - 1, indexOf(std::fmax(y1, y2), top_, cellH_, rows()));
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) blocked_.at(c, r) = blocked ? 1 : 0;
  touched();
}

}  // namespace fw
