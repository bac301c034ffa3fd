/*
 * Decides whether two shapes touch, and finds the box that encloses one shape. overlap() unpacks
 * both variants and hands them to pairOverlap, which picks a test for the pair at compile time.
 * Pairs with one mask go to maskOverlaps, which walks the pixels shared with the other shape's
 * bounds and sends each covered one back to pairOverlap as a small box. Two masks are compared
 * pixel by pixel instead. Nothing here is stored between calls, but a mask's bits are read through
 * its pointer and must outlive the call.
 */
#include "engine/collision/shape.hpp"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/collision/convex.hpp"

namespace fw::collision {
namespace {

using detail::Poly;
using detail::polyOf;

template <typename T, typename U>
constexpr bool is = std::is_same_v<T, U>;

// The part of room pixel (px, py)'s square that lies in `clip`. The square stops just short
// of the next pixel, so a covered pixel reaches no further than a box pixel does: it never
// touches a shape that starts on the next pixel.
Box pixelRegion(long px, long py, const Box& clip) {
  constexpr double kJustShort = 1e-9;
  const double x = static_cast<double>(px), y = static_cast<double>(py);
  return intersect({x, y, x + 1 - kJustShort, y + 1 - kJustShort}, clip);
}

// Whole-pixel range [lo, hi] of the room pixels whose unit squares can touch [a, b] and lie
// within a mask box spanning [boxLo, boxHi].
void pixelRange(double boxLo, double boxHi, double a, double b, long& lo, long& hi) {
  // The low end takes one pixel more when a is whole, because that pixel's closed square ends on
  // a: [16, 20.5] gives 15 to 20 before the mask box narrows it. Callers must first check that the
  // two ranges meet, which keeps both ends near the mask box before the conversion to long.
  lo = static_cast<long>(std::max(std::floor(boxLo), std::ceil(a) - 1));
  hi = static_cast<long>(std::min(std::floor(boxHi), std::floor(b)));
}

// Declared early because maskOverlaps and pairOverlap call each other. The recursion stops after
// one round, since the region passed back is a Box and the other shape is no mask.
template <typename A, typename B>
bool pairOverlap(const A& a, const B& b);

// Mask against any shape that is not a mask: some covered pixel's region touches it.
template <typename B>
bool maskOverlaps(const MaskShape& m, const B& other) {
  const std::optional<Box> ob = bounds(Shape{other});
  if (!m.bits || m.box.empty() || !ob || !boxesOverlap(m.box, *ob)) return false;
  long x0, x1, y0, y1;
  pixelRange(m.box.left, m.box.right, ob->left, ob->right, x0, x1);
  pixelRange(m.box.top, m.box.bottom, ob->top, ob->bottom, y0, y1);
  for (long py = y0; py <= y1; ++py)
    for (long px = x0; px <= x1; ++px) {
      if (!m.coversPixel(px, py)) continue;
      const Box region = pixelRegion(px, py, m.box);
      if (!region.empty() && pairOverlap(region, other)) return true;
    }
  return false;
}

bool masksOverlap(const MaskShape& a, const MaskShape& b) {
  if (!a.bits || !b.bits) return false;
  const Box common = intersect(a.box, b.box);
  if (common.empty()) return false;
  // Flooring both ends takes in pixels only partly inside the common box: 3.5 to 5.2 walks pixels
  // 3, 4 and 5.
  const long x0 = static_cast<long>(std::floor(common.left)), x1 = static_cast<long>(std::floor(common.right));
  const long y0 = static_cast<long>(std::floor(common.top)), y1 = static_cast<long>(std::floor(common.bottom));
  for (long py = y0; py <= y1; ++py)
    for (long px = x0; px <= x1; ++px)
      if (a.coversPixel(px, py) && b.coversPixel(px, py)) return true;
  return false;
}

template <typename A, typename B>
bool pairOverlap(const A& a, const B& b) {
  // Branch order matters: NoShape and masks are taken out before the circle branches, so polyOf is
  // never instantiated for them. The last branch is left with pairs of points, segments and turned
  // rectangles, and turned rectangles against boxes.
  if constexpr (is<A, NoShape> || is<B, NoShape>) {
    return false;
  } else if constexpr (is<A, MaskShape> && is<B, MaskShape>) {
    return masksOverlap(a, b);
  } else if constexpr (is<A, MaskShape>) {
    return maskOverlaps(a, b);
  } else if constexpr (is<B, MaskShape>) {
    return maskOverlaps(b, a);
  } else if constexpr (is<A, Circle> && is<B, Circle>) {
    return detail::circlesOverlap(a, b);
  } else if constexpr (is<A, Circle>) {
    return detail::circleOverlapsPoly(a, polyOf(b));
  } else if constexpr (is<B, Circle>) {
    return detail::circleOverlapsPoly(b, polyOf(a));
  } else if constexpr (is<A, Box> && is<B, Box>) {
    return boxesOverlap(a, b);
  } else if constexpr (is<A, Segment> && is<B, Box>) {
    return detail::segmentOverlapsBox(a, b);
  } else if constexpr (is<A, Box> && is<B, Segment>) {
    return detail::segmentOverlapsBox(b, a);
  } else if constexpr (is<A, Box> && is<B, Vec2>) {
    return a.contains(b);
  } else if constexpr (is<A, Vec2> && is<B, Box>) {
    return b.contains(a);
  } else {
    return detail::polysOverlap(polyOf(a), polyOf(b));
  }
}

}  // namespace

bool MaskShape::coversPixel(long px, long py) const {
  if (!bits) return false;
  // Sample the mask under the room pixel's centre, undoing position, angle and scale.
  const Vec2 d = Vec2{static_cast<double>(px) + 0.5, static_cast<double>(py) + 0.5} - position;
  // The inverse of the turn in toRoom (sprite_shape.cpp). At 90 degrees (cosA 0, sinA 1), an
  // offset of (0.5, -2.5) turns back to (2.5, 0.5), which is sprite pixel (2, 0) at scale 1 with
  // origin (0, 0). The scales divide below, so they must not be zero; spriteShape gives NoShape in
  // that case.
  const double ux = d.x * cosA - d.y * sinA;
  const double uy = d.x * sinA + d.y * cosA;
  const double lx = std::floor(origin.x + ux / xscale);
  const double ly = std::floor(origin.y + uy / yscale);
  // Compared while still doubles, so a far-off sample is rejected before the conversion to int
  // could overflow.
  if (lx < localLeft || lx > localRight || ly < localTop || ly > localBottom) return false;
  return bits->get(static_cast<int>(lx), static_cast<int>(ly), 0) != 0;
}

std::optional<Box> bounds(const Shape& s) {
  return std::visit(
      [](const auto& v) -> std::optional<Box> {
        using T = std::decay_t<decltype(v)>;
        if constexpr (is<T, NoShape>) {
          return std::nullopt;
        } else if constexpr (is<T, Vec2>) {
          return Box{v.x, v.y, v.x, v.y};
        } else if constexpr (is<T, Segment>) {
          return boxFromCorners(v.a, v.b);
        } else if constexpr (is<T, Box>) {
          return v.empty() ? std::nullopt : std::optional<Box>(v);
        } else if constexpr (is<T, Circle>) {
          if (v.radius < 0) return std::nullopt;
          return Box{v.centre.x - v.radius, v.centre.y - v.radius, v.centre.x + v.radius, v.centre.y + v.radius};
        } else if constexpr (is<T, OrientedRect>) {
          if (v.halfWidth < 0 || v.halfHeight < 0) return std::nullopt;
          Vec2 c[4];
          corners(v, c);
          // Opposite corners only seed the box; once turned, the other two may reach further, so
          // the loop widens it over all four.
          Box b = boxFromCorners(c[0], c[2]);
          for (const Vec2& p : c) b = {minOf(b.left, p.x), minOf(b.top, p.y), maxOf(b.right, p.x), maxOf(b.bottom, p.y)};
          return b;
        } else {
          // This is the whole placed box, even if the solid pixels fill less of it.
          if (!v.bits || v.box.empty()) return std::nullopt;
          return v.box;
        }
      },
      s);
}

bool overlap(const Shape& a, const Shape& b) {
  return std::visit([](const auto& x, const auto& y) { return pairOverlap(x, y); }, a, b);
}

}  // namespace fw::collision
