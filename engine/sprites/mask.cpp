#include "engine/sprites/mask.hpp"

#include <algorithm>

namespace fw {

void PixelBox::include(const PixelBox& o) {
  if (o.empty()) return;
  if (empty()) {
    *this = o;
    return;
  }
  left = std::min(left, o.left);
  top = std::min(top, o.top);
  right = std::max(right, o.right);
  bottom = std::max(bottom, o.bottom);
}

PreciseMask maskFromImage(const Image& frame, int alphaTolerance) {
  PreciseMask m(frame.width(), frame.height(), 0);
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x)
      if (frame.at(x, y).a > alphaTolerance) m.at(x, y) = 1;
  return m;
}

PixelBox solidBounds(const Image& frame, int alphaTolerance) {
  // Straight over the bytes: this runs over every frame of the game at start-up.
  PixelBox b;
  const std::uint8_t* px = frame.data();
  const int w = frame.width();
  for (int y = 0; y < frame.height(); ++y) {
    const std::uint8_t* row = px + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4;
    int first = -1, last = -1;
    for (int x = 0; x < w; ++x)
      if (row[x * 4 + 3] > alphaTolerance) {
        if (first < 0) first = x;
        last = x;
      }
    if (first >= 0) b.include(PixelBox{first, y, last, y});
  }
  return b;
}

}  // namespace fw
