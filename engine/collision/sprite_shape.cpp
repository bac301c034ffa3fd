#include "engine/collision/sprite_shape.hpp"

#include <algorithm>
#include <cmath>

#include "engine/collision/convex.hpp"

namespace fw::collision {
namespace {

bool hasArea(const SpriteGeometry& g, const Placement& p) {
  return g.bboxRight >= g.bboxLeft && g.bboxBottom >= g.bboxTop && p.xscale != 0 && p.yscale != 0;
}

// The sprite box's area in sprite-local units relative to the origin (pixels cover [i, i + 1)).
void localArea(const SpriteGeometry& g, double& l, double& t, double& r, double& b) {
  l = g.bboxLeft - g.xorigin;
  t = g.bboxTop - g.yorigin;
  r = g.bboxRight + 1 - g.xorigin;
  b = g.bboxBottom + 1 - g.yorigin;
}

Vec2 toRoom(Vec2 local, const Placement& p) {
  return Vec2{p.x, p.y} + rotate({local.x * p.xscale, local.y * p.yscale}, p.angle);
}

bool quarterTurn(double angle) {
  double c, s;
  detail::cosSinDeg(angle, c, s);
  return (c == 0 || s == 0);
}

}  // namespace

std::optional<Box> spriteBox(const SpriteGeometry& g, const Placement& p) {
  if (!hasArea(g, p)) return std::nullopt;
  double l, t, r, b;
  localArea(g, l, t, r, b);
  const Vec2 c[4] = {toRoom({l, t}, p), toRoom({r, t}, p), toRoom({r, b}, p), toRoom({l, b}, p)};
  Box area = boxFromCorners(c[0], c[2]);
  for (const Vec2& v : c)
    area = {std::fmin(area.left, v.x), std::fmin(area.top, v.y), std::fmax(area.right, v.x),
            std::fmax(area.bottom, v.y)};
  // From covered area to first/last covered pixel; a sliver under a pixel keeps zero size.
  area.right = std::fmax(area.left, area.right - 1);
  area.bottom = std::fmax(area.top, area.bottom - 1);
  return area;
}

Shape spriteShape(const SpriteGeometry& g, const Placement& p) {
  const std::optional<Box> box = spriteBox(g, p);
  if (!box) return NoShape{};
  if (g.mask) {
    MaskShape m;
    m.bits = g.mask;
    m.box = *box;
    m.localLeft = g.bboxLeft;
    m.localTop = g.bboxTop;
    m.localRight = g.bboxRight;
    m.localBottom = g.bboxBottom;
    m.position = {p.x, p.y};
    m.origin = {g.xorigin, g.yorigin};
    m.xscale = p.xscale;
    m.yscale = p.yscale;
    detail::cosSinDeg(p.angle, m.cosA, m.sinA);
    return m;
  }
  if (quarterTurn(p.angle)) return *box;
  double l, t, r, b;
  localArea(g, l, t, r, b);
  OrientedRect o;
  o.centre = toRoom({(l + r) / 2, (t + b) / 2}, p);
  o.halfWidth = std::max(0.0, std::fabs(p.xscale) * (r - l) / 2 - 0.5);
  o.halfHeight = std::max(0.0, std::fabs(p.yscale) * (b - t) / 2 - 0.5);
  o.angle = p.angle;
  return o;
}

}  // namespace fw::collision
