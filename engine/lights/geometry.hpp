#pragma once
// Plain 2D geometry of the light engine: points, segments (occluder edges) and boxes, in
// world pixels (y grows down the screen).
#include <cmath>

namespace fw::lights {

struct Vec2 {
  double x = 0, y = 0;
  friend bool operator==(const Vec2&, const Vec2&) = default;
};

// One occluder edge from a to b. Which side faces the light does not matter: an edge
// blocks light from both sides.
struct Segment {
  Vec2 a, b;
  double length() const { return std::hypot(b.x - a.x, b.y - a.y); }
};

// An axis-aligned box, x0 <= x1, y0 <= y1.
struct Box {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool contains(Vec2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
  bool overlaps(const Box& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
};

inline Box boxOf(const Segment& s) {
  return Box{std::fmin(s.a.x, s.b.x), std::fmin(s.a.y, s.b.y), std::fmax(s.a.x, s.b.x), std::fmax(s.a.y, s.b.y)};
}

}  // namespace fw::lights
