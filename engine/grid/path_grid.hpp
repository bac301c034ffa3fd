#pragma once
// PathGrid: a grid of cells laid from an origin in room pixels, each free or blocked, for
// path finding. Cells are addressed (column, row) from 0; a room point lies in the cell
// floor((x - left) / cellWidth), floor((y - top) / cellHeight), so a point on a border
// belongs to the cell to its right or below. Everything outside the grid counts as blocked.
#include <cstdint>
#include <optional>

#include "engine/core/grid.hpp"

namespace fw {

struct GridCell {
  int column = 0, row = 0;
  friend bool operator==(GridCell, GridCell) = default;
};

class PathGrid {
 public:
  PathGrid() = default;
  PathGrid(double left, double top, int columns, int rows, double cellWidth, double cellHeight);

  double left() const { return left_; }
  double top() const { return top_; }
  int columns() const { return blocked_.width(); }
  int rows() const { return blocked_.height(); }
  double cellWidth() const { return cellW_; }
  double cellHeight() const { return cellH_; }
  bool inBounds(GridCell c) const { return blocked_.inBounds(c.column, c.row); }

  bool isBlocked(GridCell c) const { return blocked_.get(c.column, c.row, 1) != 0; }
  // Cells outside the grid are ignored.
  void setBlocked(GridCell c, bool blocked) {
    blocked_.set(c.column, c.row, blocked ? 1 : 0);
    touched();
  }
  void block(GridCell c) { setBlocked(c, true); }
  void unblock(GridCell c) { setBlocked(c, false); }
  // Every cell that the rectangle with edges x1..x2, y1..y2 (room pixels, inclusive, corners
  // in any order) touches: the cells under its corners and all between them.
  void setRectBlocked(double x1, double y1, double x2, double y2, bool blocked);
  void blockRect(double x1, double y1, double x2, double y2) { setRectBlocked(x1, y1, x2, y2, true); }
  void unblockRect(double x1, double y1, double x2, double y2) { setRectBlocked(x1, y1, x2, y2, false); }
  void clear() {
    blocked_.clear(0);
    touched();
  }
  // A number that changes with every change to the cells and differs between any two grids of
  // the process: what a cache of the grid's cells compares to know it is still right.
  std::uint64_t version() const { return version_; }

  // The cell under a room point, or nothing outside the grid.
  std::optional<GridCell> cellAt(double x, double y) const;
  bool isBlockedAt(double x, double y) const;
  // Room position of a cell's centre.
  double centreX(int column) const { return left_ + (column + 0.5) * cellW_; }
  double centreY(int row) const { return top_ + (row + 0.5) * cellH_; }

 private:
  // Cell index under a coordinate, clamped into [-1, count] so far-off values cannot overflow.
  static int indexOf(double v, double origin, double size, int count);

  void touched();

  std::uint64_t version_ = 0;
  double left_ = 0, top_ = 0;
  double cellW_ = 16, cellH_ = 16;
  Grid<unsigned char> blocked_;
};

}  // namespace fw
