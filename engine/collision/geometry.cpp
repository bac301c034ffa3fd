#include "engine/collision/geometry.hpp"

#include "engine/collision/convex.hpp"

namespace fw::collision {

Vec2 rotate(Vec2 v, double degrees) {
  double c, s;
  detail::cosSinDeg(degrees, c, s);
  // Counter-clockwise on a y-down screen: (1, 0) turned by 90 points up, to (0, -1).
  return {v.x * c + v.y * s, -v.x * s + v.y * c};
}

void corners(const OrientedRect& r, Vec2 out[4]) {
  const Vec2 ax = rotate({r.halfWidth, 0}, r.angle);
  const Vec2 ay = rotate({0, r.halfHeight}, r.angle);
  out[0] = r.centre - ax - ay;
  out[1] = r.centre + ax - ay;
  out[2] = r.centre + ax + ay;
  out[3] = r.centre - ax + ay;
}

}  // namespace fw::collision
