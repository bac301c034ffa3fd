#pragma once
// Rectangles of whole target pixels, and what is left of one when others are taken out of
// it: how a draw is clipped to the part of its box that later draws do not paint over.
#include <span>
#include <vector>

namespace fw::gfx {

// Pixels x .. x + w - 1, y .. y + h - 1 (in whatever rows the caller counts).
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  long area() const { return empty() ? 0 : static_cast<long>(w) * h; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The common part of two rectangles (empty when they do not meet).
PixelRect intersect(const PixelRect& a, const PixelRect& b);

// `base` with every rectangle of `cuts` taken out, as disjoint rectangles, into `out`
// (replaced). Each cut leaves at most four pieces of each piece it meets: the full-width
// bands above and below it and the parts beside it. A cut that would leave more than
// `maxPieces` pieces is passed over (what remains is then larger than it could be, never
// smaller), so the answer never holds more than max(1, maxPieces) rectangles. Empty when the
// cuts cover all of `base`, or `base` is empty.
// A cut that adds pieces but takes out fewer than `minGain` pixels for each piece it adds is
// passed over too (each piece is one more draw: a sliver is not worth one).
void subtractRects(const PixelRect& base, std::span<const PixelRect> cuts, int maxPieces,
                   std::vector<PixelRect>& out, long minGain = 0);

}  // namespace fw::gfx
