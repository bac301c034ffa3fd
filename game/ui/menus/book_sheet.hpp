#pragma once
// One sheet of the book as a curled strip: 20 vertex pairs hinged on the spine, each pair a
// top vertex and the one 720 below it, textured from the sheet's front face while the strip
// points right of vertical and from its back face once it points left.
//
// With progress p (0 flat on the right, 1 flat on the left):
//   a = quint-in(2 min(p, 0.5)), b = quint-out(2 clamp(p - 0.5, 0, 0.5))
//   start direction   d = a (m + (180 - m) b), m = 160 turning forward, 20 turning back
//   per-segment turn  t = a (-bend / 20) (1 - b), bend 180 (0 for the cover and while the
//                     book opens), added to d after each pair, signed +1 forward, -1 back
// A pair pointing straight up (d = 90 exactly) is left out, so the strip never shows a face
// edge-on.
#include <array>
#include <cstddef>

namespace fw::game {

struct SheetVertex {
  double x = 0, y = 0, u = 0, v = 0;
};

struct SheetStrip {
  static constexpr int kPairs = 20;
  std::array<SheetVertex, 2 * kPairs> vertices{};  // bottom, top of each pair in order
  int count = 0;                                   // vertices used
  std::array<bool, kPairs> backFace{};             // which face each emitted pair shows
};

struct SheetShape {
  int sheet = 0;             // 0 the cover
  double progress = 0;       // 0 .. 1
  bool forward = true;       // the book turns towards a page at or past this sheet
  bool bent = true;          // false for the cover and while the book opens
  double spineX = 640, spineY = 40;
  double segmentLen = 500.0 / 19;
  double height = 720;       // a face's height
  int faces = 6;             // strips on the surface
};

SheetStrip sheetStrip(const SheetShape& shape);

}  // namespace fw::game
