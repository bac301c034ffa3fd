/*
 * Walks outward from the spine in equal segments, bending the direction after each, and writes a
 * bottom and a top vertex per stop. The first half of the progress raises the sheet to its middle
 * angle, the second lays it down on the left.
 */
#include "game/ui/menus/book_sheet.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/easing/ease.hpp"

namespace fw::game {

namespace {
constexpr int kQuintOut = 26, kQuintIn = 27;
double blend(double from, double to, double x) { return from + (to - from) * x; }
}  // namespace

SheetStrip sheetStrip(const SheetShape& s) {
  SheetStrip out;
  const double p = s.progress;
  const double a = ease(kQuintIn, 2 * std::min(p, 0.5));
  const double b = ease(kQuintOut, 2 * std::clamp(p - 0.5, 0.0, 0.5));
  const double middle = s.forward ? 160 : 20;
  const double sign = s.forward ? 1 : -1;
  const double bend = s.bent ? 180 : 0;
  // Halfway through a forward, bent turn a is 1 and b is 0, so d starts at 160 and turn is -9:
  // pairs 0 to 7 (160 to 97 degrees) show the back, the rest (88 to -11) the front.
  double d = blend(0, blend(middle, 180, b), a);
  const double turn = blend(0, blend(-bend / 20, 0, b), a);
  double x = s.spineX, y = s.spineY;
  const double faces = s.faces;
  const int last = SheetStrip::kPairs - 1;
  for (int j = 0; j < SheetStrip::kPairs; ++j) {
    if (d != 90) {
      const bool back = d > 90;
      // A face's picture fills the middle half of the surface's width; the back runs mirrored,
      // from 0.75 at the spine to 0.25.
      const double u = back ? 0.25 + (last - j) / double(last) / 2 : 0.25 + j / double(last) / 2;
      const double top = back ? (2 * s.sheet + 1) / faces : (2 * s.sheet) / faces;
      const double bottom = back ? (2 * s.sheet + 2) / faces : (2 * s.sheet + 1) / faces;
      out.backFace[static_cast<std::size_t>(out.count / 2)] = back;
      out.vertices[static_cast<std::size_t>(out.count++)] = {x, y + s.height, u, bottom};
      out.vertices[static_cast<std::size_t>(out.count++)] = {x, y, u, top};
    }
    // A pair left out above still advances the walk, so later pairs keep their places.
    d += sign * turn;
    const double r = d * std::numbers::pi / 180;
    x += s.segmentLen * std::cos(r);
    y -= s.segmentLen * std::sin(r);
  }
  return out;
}

}  // namespace fw::game
