/*
 * Turns the glass's mouth, foot and thickness constants into seven four-cornered wall outlines and
 * answers point queries against them. The outlines are centred on the cup, built on first use and
 * then shared, so queries shift the point rather than the walls. The side walls and the hollow
 * test use one taper formula, so their inner faces agree.
 */
#include "game/drinks/sim/cup_shape.hpp"

#include <cmath>

namespace fw::game {

namespace {

using physics::Vec;

// Inner half-width at a height y from the cup centre (the glass tapers linearly).
double innerHalf(double y) {
  // 0 at the mouth and 1 at the foot: y -5 gives 0.5, so a half-width of 42.
  double t = (y - kCupMouthY) / (kCupFootY - kCupMouthY);
  return kCupMouthHalf + (kCupFootHalf - kCupMouthHalf) * t;
}

float f(double v) { return static_cast<float>(v); }

std::array<CupWallPiece, 7> makePieces() {
  const double t = kCupWallThickness;
  const double mid = (kCupMouthY + kCupFootY) / 2;  // where the upper and lower side pieces meet
  const double foot = kCupFootY, sole = kCupFootY + t;
  // Sign -1 mirrors the piece, which also reverses its winding. Thickness is added horizontally,
  // so the outer foot corner lies at 38 + 8 = 46, where the bottom pieces end.
  auto side = [&](double sign, double y0, double y1) {
    std::vector<Vec> o{{f(sign * (innerHalf(y0) + t)), f(y0)}, {f(sign * innerHalf(y0)), f(y0)},
                       {f(sign * innerHalf(y1)), f(y1)},       {f(sign * (innerHalf(y1) + t)), f(y1)}};
    return o;
  };
  const double third = kCupFootHalf / 3;
  std::array<CupWallPiece, 7> p{{
      {"left1", side(-1, kCupMouthY, mid)},
      {"left2", side(-1, mid, foot)},
      {"right1", side(1, kCupMouthY, mid)},
      {"right2", side(1, mid, foot)},
      {"bottom1", {{f(-kCupFootHalf - t), f(foot)}, {f(-third), f(foot)}, {f(-third), f(sole)}, {f(-kCupFootHalf - t), f(sole)}}},
      {"bottom2", {{f(-third), f(foot)}, {f(third), f(foot)}, {f(third), f(sole)}, {f(-third), f(sole)}}},
      {"bottom3", {{f(third), f(foot)}, {f(kCupFootHalf + t), f(foot)}, {f(kCupFootHalf + t), f(sole)}, {f(third), f(sole)}}},
  }};
  return p;
}

bool inPolygon(const std::vector<Vec>& poly, double x, double y) {
  bool in = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    double xi = poly[i].x, yi = poly[i].y, xj = poly[j].x, yj = poly[j].y;
    // Even-odd ray test; the first condition also skips level edges, which would divide by zero.
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
  }
  return in;
}

}  // namespace

const std::array<CupWallPiece, 7>& cupWallPieces() {
  static const std::array<CupWallPiece, 7> pieces = makePieces();
  return pieces;
}

std::vector<std::uint8_t> cupMask(int w, int h, double cx, double cy) {
  std::vector<std::uint8_t> m(static_cast<std::size_t>(w > 0 ? w : 0) * static_cast<std::size_t>(h > 0 ? h : 0), 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      for (const CupWallPiece& p : cupWallPieces()) {
        // Tests the cell's centre, moved into cup coordinates.
        if (inPolygon(p.outline, x + 0.5 - cx, y + 0.5 - cy)) {
          m[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] = 1;
          break;
        }
      }
    }
  }
  return m;
}

bool insideCup(double x, double y, double cx, double cy) {
  double ly = y - cy;
  // Must precede the width test, since innerHalf extrapolates beyond mouth and foot.
  if (ly < kCupMouthY || ly > kCupFootY) return false;
  return std::fabs(x - cx) <= innerHalf(ly);
}

}  // namespace fw::game
