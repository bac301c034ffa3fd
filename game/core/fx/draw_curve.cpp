#include "game/core/fx/draw_curve.hpp"

#include <cmath>
#include <numbers>

#include "engine/gfx/draw.hpp"

namespace fw::game {

namespace {
constexpr double kRad = std::numbers::pi / 180.0;

// The turn from `from` to `to` in (-180, 180].
double smallestTurn(double from, double to) {
  double d = std::fmod(to - from, 360.0);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}
}  // namespace

std::vector<CurvePoint> curve_points(double x1, double y1, double x2, double y2, double startAngle, int segments) {
  if (segments < 1) segments = 1;
  const double dx = x2 - x1, dy = y2 - y1;
  const double dist = std::hypot(dx, dy);
  // y grows downward, so the chord's heading counts up the screen as positive.
  const double chord = dist > 0 ? std::atan2(-dy, dx) / kRad : startAngle;
  const double turn = smallestTurn(startAngle, chord);
  std::vector<CurvePoint> out;
  out.reserve(static_cast<std::size_t>(segments) + 1);
  for (int i = 0; i <= segments; ++i) {
    const double t = static_cast<double>(i) / segments;
    const double heading = (startAngle + t * turn) * kRad;
    out.push_back({x1 + std::cos(heading) * t * dist, y1 - std::sin(heading) * t * dist});
  }
  // The strip ends exactly on the float, free of rounding.
  out.back() = {x2, y2};
  return out;
}

void draw_curve(double x1, double y1, double x2, double y2, double startAngle, int segments) {
  draw_primitive_begin(pr_linestrip);
  for (const CurvePoint& p : curve_points(x1, y1, x2, y2, startAngle, segments)) draw_vertex(p.x, p.y);
  draw_primitive_end();
}

}  // namespace fw::game
