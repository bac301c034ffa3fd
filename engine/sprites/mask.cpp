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
  PixelBox b;
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x)
      if (frame.at(x, y).a > alphaTolerance) b.include(PixelBox{x, y, x, y});
  return b;
}

}  // namespace fw
