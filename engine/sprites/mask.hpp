#pragma once
// Collision facts taken from a frame's pixels: the precise mask (which pixels are solid) and
// the tight box around the solid pixels. A pixel is solid when its alpha is above the
// tolerance (0 by default: any pixel that is not fully transparent).
#include <cstdint>

#include "engine/core/grid.hpp"
#include "engine/sprites/image.hpp"

namespace fw {

// Cell (x, y) is 1 where the frame's pixel (x, y) is solid, else 0; same size as the frame.
using PreciseMask = Grid<std::uint8_t>;

// A box of whole pixels, edges inclusive: left..right, top..bottom.
struct PixelBox {
  int left = 0, top = 0, right = -1, bottom = -1;
  bool empty() const { return right < left || bottom < top; }
  int width() const { return empty() ? 0 : right - left + 1; }
  int height() const { return empty() ? 0 : bottom - top + 1; }
  void include(const PixelBox& o);
  friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

PreciseMask maskFromImage(const Image& frame, int alphaTolerance = 0);
// The empty box when no pixel is solid.
PixelBox solidBounds(const Image& frame, int alphaTolerance = 0);
// The largest rectangle (by area) of pixels with alpha 255: drawn at full strength with the
// normal blend, such a frame hides whatever lies under that rectangle. Of rectangles of the
// same area, the first found going down the rows (always the same one for the same frame);
// the empty box when no pixel is opaque.
PixelBox largestOpaqueBox(const Image& frame);

}  // namespace fw
