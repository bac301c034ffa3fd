#pragma once
// Splits an outline into convex pieces of at most 8 vertices, the most a rigid body's
// polygon piece may hold: ear-clipped triangles merged back across their diagonals
// while the merged piece stays convex and small enough.
#include <vector>

#include "engine/physics/vec.hpp"

namespace fw::physics {

inline constexpr int kMaxPieceVertices = 8;

// Each piece counterclockwise (in y-down coordinates: clockwise on screen is fine either
// way, pieces follow the outline's own winding made counterclockwise in maths terms).
// An outline of fewer than three usable vertices gives no pieces.
std::vector<std::vector<Vec>> splitConvex(const std::vector<Vec>& outline);

bool isConvex(const std::vector<Vec>& poly);
float signedArea(const std::vector<Vec>& poly);

}  // namespace fw::physics
