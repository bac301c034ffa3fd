#include "engine/collision/convex.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fw::collision::detail {
namespace {

// Slack for the separating-axis comparisons, in room pixels. Turned shapes carry rounding
// errors far below this; without it, shapes that touch exactly could test as apart.
constexpr double kTouch = 1e-9;

void project(const Poly& p, Vec2 axis, double& lo, double& hi) {
  lo = hi = dot(p.v[0], axis);
  for (int i = 1; i < p.n; ++i) {
    const double d = dot(p.v[i], axis);
    lo = std::min(lo, d);
    hi = std::max(hi, d);
  }
}

bool separatedOn(const Poly& a, const Poly& b, Vec2 axis) {
  const double len = length(axis);
  if (len == 0) return false;
  axis = axis * (1.0 / len);
  double alo, ahi, blo, bhi;
  project(a, axis, alo, ahi);
  project(b, axis, blo, bhi);
  return ahi < blo - kTouch || bhi < alo - kTouch;
}

// Edge normals find the gap between shapes with area; edge directions and the two room
// axes cover the flat ones (two points, a point and a segment, segments on one line).
bool separatedByEdgesOf(const Poly& p, const Poly& a, const Poly& b) {
  const int edges = p.n == 2 ? 1 : (p.n > 2 ? p.n : 0);
  for (int i = 0; i < edges; ++i) {
    const Vec2 d = p.v[(i + 1) % p.n] - p.v[i];
    if (separatedOn(a, b, {-d.y, d.x}) || separatedOn(a, b, d)) return true;
  }
  return false;
}

}  // namespace

void cosSinDeg(double degrees, double& c, double& s) {
  if (degrees == 0) {  // most sprites are not turned: skip the reduction below
    c = 1;
    s = 0;
    return;
  }
  double a = std::fmod(degrees, 360.0);
  if (a < 0) a += 360.0;
  const double quarter = std::round(a / 90.0);
  if (std::fabs(a - quarter * 90.0) < 1e-9) {
    static constexpr double kCos[] = {1, 0, -1, 0, 1};
    static constexpr double kSin[] = {0, 1, 0, -1, 0};
    const int q = static_cast<int>(quarter);
    c = kCos[q];
    s = kSin[q];
    return;
  }
  const double r = a * std::numbers::pi / 180.0;
  c = std::cos(r);
  s = std::sin(r);
}

Poly polyOf(Vec2 p) {
  Poly out;
  out.v[0] = p;
  out.n = 1;
  return out;
}

Poly polyOf(const Segment& s) {
  Poly out;
  out.v[0] = s.a;
  out.v[1] = s.b;
  out.n = 2;
  return out;
}

Poly polyOf(const Box& b) {
  Poly out;
  if (b.empty()) return out;
  out.v[0] = {b.left, b.top};
  out.v[1] = {b.right, b.top};
  out.v[2] = {b.right, b.bottom};
  out.v[3] = {b.left, b.bottom};
  out.n = 4;
  return out;
}

Poly polyOf(const OrientedRect& r) {
  Poly out;
  if (r.halfWidth < 0 || r.halfHeight < 0) return out;
  corners(r, out.v);
  out.n = 4;
  return out;
}

bool polysOverlap(const Poly& a, const Poly& b) {
  if (a.n == 0 || b.n == 0) return false;
  if (separatedOn(a, b, {1, 0}) || separatedOn(a, b, {0, 1})) return false;
  return !separatedByEdgesOf(a, a, b) && !separatedByEdgesOf(b, a, b);
}

bool segmentOverlapsBox(const Segment& s, const Box& b) {
  if (b.empty()) return false;
  if (s.a.x != s.b.x && s.a.y != s.b.y) return polysOverlap(polyOf(s), polyOf(b));
  // Along a row or a column every separating axis the general test tries is a room axis,
  // so the two interval tests are the whole answer.
  const double x0 = std::min(s.a.x, s.b.x), x1 = std::max(s.a.x, s.b.x);
  const double y0 = std::min(s.a.y, s.b.y), y1 = std::max(s.a.y, s.b.y);
  return !(x1 < b.left - kTouch || b.right < x0 - kTouch || y1 < b.top - kTouch || b.bottom < y0 - kTouch);
}

double distSqToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const double len2 = lengthSq(ab);
  double t = len2 > 0 ? dot(p - a, ab) / len2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return lengthSq(p - (a + ab * t));
}

bool circleOverlapsPoly(const Circle& c, const Poly& p) {
  if (c.radius < 0 || p.n == 0) return false;
  if (p.n >= 3 && polysOverlap(polyOf(c.centre), p)) return true;  // centre inside
  double best = lengthSq(c.centre - p.v[0]);
  const int edges = p.n == 1 ? 0 : (p.n == 2 ? 1 : p.n);
  for (int i = 0; i < edges; ++i) best = std::min(best, distSqToSegment(c.centre, p.v[i], p.v[(i + 1) % p.n]));
  const double reach = c.radius + kTouch;
  return best <= reach * reach;
}

bool circlesOverlap(const Circle& a, const Circle& b) {
  if (a.radius < 0 || b.radius < 0) return false;
  const double reach = a.radius + b.radius + kTouch;
  return lengthSq(a.centre - b.centre) <= reach * reach;
}

}  // namespace fw::collision::detail
