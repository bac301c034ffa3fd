#pragma once
// Shapes against a room's tile layer, read in place from the layer's cells (row-major, as
// the room file gives them). Same rules as tile_layer.hpp: a cell holding 0 is empty, the
// layer's cell (0, 0) has its top-left corner at the room's origin, a point on the border
// between two cells belongs to the cell right of it (or below it), and a shape meets a solid
// cell when it touches the cell's closed square among the cells under its bounds. Layers
// that are not tile layers hold no solid cell.
#include <optional>

#include "engine/collision/shape.hpp"
#include "engine/collision/tile_layer.hpp"
#include "engine/runtime/room.hpp"

namespace fw::collision {

// The first solid cell the shape meets (columns left to right, rows top to bottom within
// a column), or nothing.
std::optional<CellIndex> firstSolidCell(const Shape& s, const LayerDef& layer);
inline bool overlapsTiles(const Shape& s, const LayerDef& layer) { return firstSolidCell(s, layer).has_value(); }

}  // namespace fw::collision
