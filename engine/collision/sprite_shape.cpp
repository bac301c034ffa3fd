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

// The placement's turn, found once per shape (the same numbers rotate() uses).
struct Turn {
  double c = 1, s = 0;
  explicit Turn(double angle) { detail::cosSinDeg(angle, c, s); }
  bool quarter() const { return c == 0 || s == 0; }
};

// As Vec2{p.x, p.y} + rotate(scaled, p.angle), term for term.
Vec2 toRoom(Vec2 local, const Placement& p, const Turn& turn) {
  const Vec2 v{local.x * p.xscale, local.y * p.yscale};
  return Vec2{p.x, p.y} + Vec2{v.x * turn.c + v.y * turn.s, -v.x * turn.s + v.y * turn.c};
}

std::optional<Box> boxAt(const SpriteGeometry& g, const Placement& p, const Turn& turn) {
  if (!hasArea(g, p)) return std::nullopt;
  double l, t, r, b;
  localArea(g, l, t, r, b);
  const double lx = l * p.xscale, rx = r * p.xscale, ty = t * p.yscale, by = b * p.yscale;
  if (turn.c == 1 && turn.s == 0 && std::isfinite(lx) && std::isfinite(rx) && std::isfinite(ty) &&
      std::isfinite(by)) {
    // Not turned: the corners' sums below without their zero terms (the same numbers, but
    // perhaps for the sign of a zero, which no comparison sees).
    Box area{minOf(p.x + lx, p.x + rx), minOf(p.y + ty, p.y + by), maxOf(p.x + lx, p.x + rx),
             maxOf(p.y + ty, p.y + by)};
    area.right = maxOf(area.left, area.right - 1);
    area.bottom = maxOf(area.top, area.bottom - 1);
    return area;
  }
  const Vec2 c[4] = {toRoom({l, t}, p, turn), toRoom({r, t}, p, turn), toRoom({r, b}, p, turn),
                     toRoom({l, b}, p, turn)};
  Box area = boxFromCorners(c[0], c[2]);
  for (const Vec2& v : c)
    area = {minOf(area.left, v.x), minOf(area.top, v.y), maxOf(area.right, v.x), maxOf(area.bottom, v.y)};
  // From covered area to first/last covered pixel; a sliver under a pixel keeps zero size.
  area.right = maxOf(area.left, area.right - 1);
  area.bottom = maxOf(area.top, area.bottom - 1);
  return area;
}

}  // namespace

std::optional<Box> spriteBox(const SpriteGeometry& g, const Placement& p) { return boxAt(g, p, Turn(p.angle)); }

Shape spriteShape(const SpriteGeometry& g, const Placement& p) {
  const Turn turn(p.angle);
  const std::optional<Box> box = boxAt(g, p, turn);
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
    m.cosA = turn.c;
    m.sinA = turn.s;
    return m;
  }
  if (turn.quarter()) return *box;
  double l, t, r, b;
  localArea(g, l, t, r, b);
  OrientedRect o;
  o.centre = toRoom({(l + r) / 2, (t + b) / 2}, p, turn);
  o.halfWidth = std::max(0.0, std::fabs(p.xscale) * (r - l) / 2 - 0.5);
  o.halfHeight = std::max(0.0, std::fabs(p.yscale) * (b - t) / 2 - 0.5);
  o.angle = p.angle;
  return o;
}

}  // namespace fw::collision
