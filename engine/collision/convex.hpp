#pragma once
// Convex polygons of up to four corners, the common form of points, segments, boxes and
// turned rectangles, and the separating-axis tests between them. Used by overlap() and by
// the tile-layer tests; not needed by callers of shape.hpp.
#include "engine/collision/geometry.hpp"

namespace fw::collision::detail {

// n = 0 is empty, 1 a point, 2 a segment, 4 a box or turned rectangle (corners in order).
struct Poly {
  Vec2 v[4];
  int n = 0;
};

Poly polyOf(Vec2 p);
Poly polyOf(const Segment& s);
Poly polyOf(const Box& b);  // empty box -> empty poly
Poly polyOf(const OrientedRect& r);

// Closed sets: touching counts.
bool polysOverlap(const Poly& a, const Poly& b);
// A segment against a box, the answer polysOverlap gives for their polygons. Probe lines
// along a row or a column (the common case) take a direct interval test.
bool segmentOverlapsBox(const Segment& s, const Box& b);
bool circleOverlapsPoly(const Circle& c, const Poly& p);
bool circlesOverlap(const Circle& a, const Circle& b);

double distSqToSegment(Vec2 p, Vec2 a, Vec2 b);

// Cosine and sine of an angle in degrees, exact (0, 1, -1) at multiples of 90.
void cosSinDeg(double degrees, double& c, double& s);

}  // namespace fw::collision::detail
