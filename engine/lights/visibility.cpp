/*
 * Finds the area a point light reaches inside a box by casting rays. visibilityPolygon() collects
 * the angles of box corners, edge ends and border crossings, sorts them and casts three rays at
 * each. rayHit() gives the distance to one segment, and the nearest hit becomes a polygon point.
 * Neighbouring points form triangles with the origin, the fan that fanContains() tests.
 */
#include "engine/lights/visibility.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fw::lights {

namespace {

constexpr double kNudge = 1e-4;  // radians either side of an event angle
constexpr double kHit = 1e-7;    // a hit nearer than this (in ray lengths) is the light's own point

double cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// Where the segment crosses the ray o + t d (t > kHit), else infinity.
double rayHit(Vec2 o, double dx, double dy, const Segment& s) {
  // Solves o + t d = s.a + u e by cross products. From (0,0) along (1,0), the segment (5,-5)-(5,5)
  // gives denom 10, t 5 and u 0.5. The slack on u lets a ray aimed exactly at an end still hit.
  const double ex = s.b.x - s.a.x, ey = s.b.y - s.a.y;
  const double denom = cross(dx, dy, ex, ey);
  if (std::fabs(denom) < 1e-12) return std::numeric_limits<double>::infinity();  // parallel
  const double ox = s.a.x - o.x, oy = s.a.y - o.y;
  const double t = cross(ox, oy, ex, ey) / denom;
  const double u = cross(ox, oy, dx, dy) / denom;
  if (t <= kHit || u < -1e-9 || u > 1 + 1e-9) return std::numeric_limits<double>::infinity();
  return t;
}

// Points where the segment crosses the box's border, as angles seen from o.
void borderCrossings(Vec2 o, const Box& b, const Segment& s, std::vector<double>& angles) {
  const double ex = s.b.x - s.a.x, ey = s.b.y - s.a.y;
  // u is the position along the segment. In a box from 0 to 100, (50,50)-(150,50) meets x1 at u
  // 0.5, which is kept, and x0 at u -0.5, which is dropped. The bounds check rejects hits on a
  // side's extension.
  auto at = [&](double u) {
    if (u <= 0 || u >= 1) return;
    const double px = s.a.x + ex * u, py = s.a.y + ey * u;
    if (px < b.x0 - 1e-9 || px > b.x1 + 1e-9 || py < b.y0 - 1e-9 || py > b.y1 + 1e-9) return;
    angles.push_back(std::atan2(py - o.y, px - o.x));
  };
  if (ex != 0) {
    at((b.x0 - s.a.x) / ex);
    at((b.x1 - s.a.x) / ex);
  }
  if (ey != 0) {
    at((b.y0 - s.a.y) / ey);
    at((b.y1 - s.a.y) / ey);
  }
}

}  // namespace

void visibilityPolygon(Vec2 o, const Box& box, std::span<const Segment> edges, std::vector<Vec2>& out,
                       VisibilityScratch& sc) {
  out.clear();
  // An origin outside the box leaves out empty, and callers must expect that.
  if (!box.contains(o) || box.x1 <= box.x0 || box.y1 <= box.y0) return;

  // The box's own sides stop every ray that meets no edge.
  sc.segments.clear();
  sc.segments.push_back({{box.x0, box.y0}, {box.x1, box.y0}});
  sc.segments.push_back({{box.x1, box.y0}, {box.x1, box.y1}});
  sc.segments.push_back({{box.x1, box.y1}, {box.x0, box.y1}});
  sc.segments.push_back({{box.x0, box.y1}, {box.x0, box.y0}});
  sc.angles.clear();
  for (int i = 0; i < 4; ++i) sc.angles.push_back(std::atan2(sc.segments[i].a.y - o.y, sc.segments[i].a.x - o.x));

  for (const Segment& s : edges) {
    if (s.a == s.b || !box.overlaps(boxOf(s))) continue;
    sc.segments.push_back(s);
    // An end outside the box gets no ray; where the edge enters or leaves the box counts instead.
    if (box.contains(s.a)) sc.angles.push_back(std::atan2(s.a.y - o.y, s.a.x - o.x));
    if (box.contains(s.b)) sc.angles.push_back(std::atan2(s.b.y - o.y, s.b.x - o.x));
    if (!box.contains(s.a) || !box.contains(s.b)) borderCrossings(o, box, s, sc.angles);
  }
  std::sort(sc.angles.begin(), sc.angles.end());
  // Needs the sorted order, which keeps b - a from going negative. Angles closer than 0.00005
  // would cast nearly the same rays.
  sc.angles.erase(std::unique(sc.angles.begin(), sc.angles.end(),
                              [](double a, double b) { return b - a < kNudge * 0.5; }),
                  sc.angles.end());

  out.reserve(sc.angles.size() * 3);
  for (double a : sc.angles)
    for (double d : {-kNudge, 0.0, kNudge}) {
      const double dx = std::cos(a + d), dy = std::sin(a + d);
      double t = std::numeric_limits<double>::infinity();
      for (const Segment& s : sc.segments) t = std::min(t, rayHit(o, dx, dy, s));
      if (!std::isfinite(t)) continue;  // only when the light stands on the box's border
      const Vec2 p{o.x + dx * t, o.y + dy * t};
      if (!out.empty() && std::fabs(out.back().x - p.x) < 1e-6 && std::fabs(out.back().y - p.y) < 1e-6) continue;
      out.push_back(p);
    }
  // The first and last rays can meet at the same point, as the angles go full circle.
  if (out.size() > 1 && std::fabs(out.front().x - out.back().x) < 1e-6 && std::fabs(out.front().y - out.back().y) < 1e-6)
    out.pop_back();
}

std::vector<Vec2> visibilityPolygon(Vec2 origin, const Box& box, std::span<const Segment> edges) {
  std::vector<Vec2> out;
  VisibilityScratch sc;
  visibilityPolygon(origin, box, edges, out, sc);
  return out;
}

bool fanContains(Vec2 o, const std::vector<Vec2>& poly, Vec2 p) {
  const std::size_t n = poly.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 a = poly[i], b = poly[(i + 1) % n];
    // p inside triangle (o, a, b), edges inclusive, whatever the winding.
    const double d1 = cross(a.x - o.x, a.y - o.y, p.x - o.x, p.y - o.y);
    const double d2 = cross(b.x - a.x, b.y - a.y, p.x - a.x, p.y - a.y);
    const double d3 = cross(o.x - b.x, o.y - b.y, p.x - b.x, p.y - b.y);
    // Mixed signs mean outside. For (0,0), (10,0), (0,10), the point (2,2) gives 20, 60, 20 and is
    // inside; (20,20) gives 200 and -300 and is not.
    const bool neg = d1 < -1e-9 || d2 < -1e-9 || d3 < -1e-9;
    const bool pos = d1 > 1e-9 || d2 > 1e-9 || d3 > 1e-9;
    if (!(neg && pos)) return true;
  }
  return false;
}

}  // namespace fw::lights
