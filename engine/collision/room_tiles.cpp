#include "engine/collision/room_tiles.hpp"

#include <algorithm>
#include <cmath>

namespace fw::collision {
namespace {

// Cell index under a coordinate, clamped to [0, count - 1] before the conversion so far-off
// shapes cannot overflow it.
int clampedCell(double v, double size, int count) {
  return static_cast<int>(std::clamp(std::floor(v / size), 0.0, static_cast<double>(count - 1)));
}

bool hasNaN(const Box& b) {
  return std::isnan(b.left) || std::isnan(b.top) || std::isnan(b.right) || std::isnan(b.bottom);
}

}  // namespace

std::optional<CellIndex> firstSolidCell(const Shape& s, const LayerDef& layer) {
  if (layer.type != LayerType::Tiles || layer.cols <= 0 || layer.rows <= 0 || layer.cellW <= 0 ||
      layer.cellH <= 0)
    return std::nullopt;
  const std::optional<Box> b = bounds(s);
  // A shape at a position that is not a number is under no cell.
  if (!b || hasNaN(*b)) return std::nullopt;
  // Copy only the cells under the shape (one more on each side, so that rounding in the
  // shifted origin cannot drop a border cell) and let the tile-layer walk decide, so both
  // kinds of layer keep one rule.
  const int c0 = std::max(0, clampedCell(b->left, layer.cellW, layer.cols) - 1);
  const int c1 = std::min(layer.cols - 1, clampedCell(b->right, layer.cellW, layer.cols) + 1);
  const int r0 = std::max(0, clampedCell(b->top, layer.cellH, layer.rows) - 1);
  const int r1 = std::min(layer.rows - 1, clampedCell(b->bottom, layer.cellH, layer.rows) + 1);
  Grid<int> part(c1 - c0 + 1, r1 - r0 + 1, 0);
  bool anySolid = false;
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) {
      // A short cell list (a damaged room file) reads as empty cells past its end.
      const std::size_t i = static_cast<std::size_t>(r) * static_cast<std::size_t>(layer.cols) +
                            static_cast<std::size_t>(c);
      const int tile = i < layer.cells.size() ? layer.cells[i] : 0;
      part.at(c - c0, r - r0) = tile;
      anySolid = anySolid || tile != 0;
    }
  if (!anySolid) return std::nullopt;
  const TileLayer view{&part, static_cast<double>(layer.cellW), static_cast<double>(layer.cellH),
                       static_cast<double>(c0) * layer.cellW, static_cast<double>(r0) * layer.cellH};
  std::optional<CellIndex> hit = firstSolidCell(s, view);
  if (hit) {
    hit->column += c0;
    hit->row += r0;
  }
  return hit;
}

}  // namespace fw::collision
