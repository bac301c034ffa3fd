#include "engine/collision/tile_layer.hpp"

#include <algorithm>
#include <cmath>

namespace fw::collision {
namespace {

bool usable(const TileLayer& l) {
  return l.cells && l.cellWidth > 0 && l.cellHeight > 0 && l.cells->width() > 0 && l.cells->height() > 0;
}

// Index of the cell under a coordinate, clamped into [-1, count] so far-off shapes cannot
// overflow the conversion.
int cellIndex(double v, double origin, double size, int count) {
  const double i = std::floor((v - origin) / size);
  if (std::isnan(i)) return -1;  // no cell (a NaN would make the conversion undefined)
  return static_cast<int>(std::clamp(i, -1.0, static_cast<double>(count)));
}

}  // namespace

std::optional<CellIndex> cellAt(const TileLayer& layer, double px, double py) {
  if (!usable(layer)) return std::nullopt;
  const int c = cellIndex(px, layer.x, layer.cellWidth, layer.cells->width());
  const int r = cellIndex(py, layer.y, layer.cellHeight, layer.cells->height());
  if (!layer.cells->inBounds(c, r)) return std::nullopt;
  return CellIndex{c, r};
}

int tileAt(const TileLayer& layer, double px, double py) {
  const std::optional<CellIndex> c = cellAt(layer, px, py);
  return c ? layer.cells->at(c->column, c->row) : 0;
}

Box cellBox(const TileLayer& layer, CellIndex cell) {
  const double left = layer.x + cell.column * layer.cellWidth;
  const double top = layer.y + cell.row * layer.cellHeight;
  return {left, top, left + layer.cellWidth, top + layer.cellHeight};
}

std::optional<CellIndex> firstSolidCell(const Shape& s, const TileLayer& layer) {
  if (!usable(layer)) return std::nullopt;
  const std::optional<Box> b = bounds(s);
  if (!b) return std::nullopt;
  const Grid<int>& g = *layer.cells;
  const int c0 = std::max(0, cellIndex(b->left, layer.x, layer.cellWidth, g.width()));
  const int c1 = std::min(g.width() - 1, cellIndex(b->right, layer.x, layer.cellWidth, g.width()));
  const int r0 = std::max(0, cellIndex(b->top, layer.y, layer.cellHeight, g.height()));
  const int r1 = std::min(g.height() - 1, cellIndex(b->bottom, layer.y, layer.cellHeight, g.height()));
  const bool isBox = std::holds_alternative<Box>(s) || std::holds_alternative<Vec2>(s);
  for (int c = c0; c <= c1; ++c)
    for (int r = r0; r <= r1; ++r) {
      if (g.at(c, r) == 0) continue;
      // A box or point meets every cell in its range; other shapes need the exact test.
      if (isBox || overlap(s, Shape{cellBox(layer, {c, r})})) return CellIndex{c, r};
    }
  return std::nullopt;
}

}  // namespace fw::collision
