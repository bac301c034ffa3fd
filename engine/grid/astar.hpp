#pragma once
// A* search over a PathGrid. Steps go to the four neighbouring cells, and with `diagonal`
// also to the four corner cells; a corner step is allowed only when both cells beside it
// are free, so a path never squeezes between two blocked cells that touch at a corner.
// Step costs are the distances between cell centres in pixels. Ties between equally short
// paths are broken the same way on every run, so scripted runs repeat exactly.
#include <optional>
#include <vector>

#include "engine/grid/path.hpp"
#include "engine/grid/path_grid.hpp"

namespace fw {

// The cells from start to goal, both included; nothing when the goal cannot be reached or
// either end is blocked or outside the grid.
std::optional<std::vector<GridCell>> findCellPath(const PathGrid& grid, GridCell start, GridCell goal,
                                                  bool diagonal);

// A walkable open path from the room point (x1, y1) to (x2, y2): it starts exactly at the
// start point, passes the centres of the cells between, and ends exactly at the goal point.
// Nothing when the cells under the two points are not connected (or blocked, or outside).
std::optional<Path> findPath(const PathGrid& grid, double x1, double y1, double x2, double y2, bool diagonal);

}  // namespace fw
