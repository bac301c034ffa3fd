#pragma once
// Tile layers as collision: a grid of cells of one size laid from an origin, where a cell
// holding 0 is empty and anything else is solid.
//
// Which cell a point lies in: column floor((x - layer.x) / cellWidth), and the same for rows,
// so a point on the border between two cells belongs to the cell to its right (or below).
// A shape meets the layer when it touches the closed square of a solid cell among the cells
// under its bounds; a shape that only reaches a cell's left or top border from outside
// therefore meets it, one that only reaches its right or bottom border does not. With the
// sprite boxes of sprite_shape.hpp (first to last covered pixel) a 16-pixel sprite at x = 0
// touches column 0 only. Points and shapes outside the layer meet nothing there.
#include <optional>

#include "engine/collision/shape.hpp"
#include "engine/core/grid.hpp"

namespace fw::collision {

// A view of a layer's cells; the grid belongs to the room.
struct TileLayer {
  const Grid<int>* cells = nullptr;
  double cellWidth = 16, cellHeight = 16;
  double x = 0, y = 0;  // room position of cell (0, 0)'s top-left corner
};

struct CellIndex {
  int column = 0, row = 0;
  friend bool operator==(CellIndex, CellIndex) = default;
};

// The cell under a room point, or nothing outside the layer.
std::optional<CellIndex> cellAt(const TileLayer& layer, double px, double py);
// The tile under a room point; 0 outside the layer.
int tileAt(const TileLayer& layer, double px, double py);
// The closed room box of a cell.
Box cellBox(const TileLayer& layer, CellIndex cell);

// The first solid cell the shape meets, walking columns left to right and, within a
// column, rows top to bottom; nothing when it meets none.
std::optional<CellIndex> firstSolidCell(const Shape& s, const TileLayer& layer);
inline bool overlapsTiles(const Shape& s, const TileLayer& layer) { return firstSolidCell(s, layer).has_value(); }

}  // namespace fw::collision
