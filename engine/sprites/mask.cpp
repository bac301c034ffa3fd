#include "engine/sprites/mask.hpp"

#include <algorithm>
#include <vector>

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

PixelBox largestOpaqueBox(const Image& frame) {
  // Row by row, the height of the opaque column ending at each pixel; the largest rectangle
  // standing on that row is then the largest one under that skyline, found with a stack of
  // rising heights (each column is pushed and popped once per row).
  const int w = frame.width(), h = frame.height();
  PixelBox best;
  long bestArea = 0;
  if (w <= 0 || h <= 0) return best;
  std::vector<int> heights(static_cast<std::size_t>(w) + 1, 0);  // a zero past the end empties the stack
  std::vector<int> stack;
  stack.reserve(static_cast<std::size_t>(w) + 1);
  const std::uint8_t* px = frame.data();
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* row = px + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4;
    for (int x = 0; x < w; ++x) {
      int& c = heights[static_cast<std::size_t>(x)];
      c = row[x * 4 + 3] == 255 ? c + 1 : 0;
    }
    stack.clear();
    for (int x = 0; x <= w; ++x) {
      const int hx = heights[static_cast<std::size_t>(x)];
      while (!stack.empty() && heights[static_cast<std::size_t>(stack.back())] >= hx) {
        const int top = stack.back();
        stack.pop_back();
        const int th = heights[static_cast<std::size_t>(top)];
        const int left = stack.empty() ? 0 : stack.back() + 1;
        const long area = static_cast<long>(th) * (x - left);
        if (area > bestArea) {
          bestArea = area;
          best = PixelBox{left, y - th + 1, x - 1, y};
        }
      }
      stack.push_back(x);
    }
  }
  return best;
}

}  // namespace fw
