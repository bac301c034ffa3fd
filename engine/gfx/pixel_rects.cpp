/*
 * Finds overlaps of integer rectangles and cuts areas out of a base rectangle, leaving pieces that
 * do not overlap. subtractRects applies one cut at a time to the current pieces, using intersect
 * and cutOne, and builds the result in a second list so that a cut can still be refused.
 */
#include "engine/gfx/pixel_rects.hpp"

#include <algorithm>

namespace fw::gfx {

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  // Right and bottom edges are exclusive, so rectangles that merely touch give an empty result.
  if (x1 <= x0 || y1 <= y0) return {};
  return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

namespace {

// `r` without `c` (which meets it) into `out`: the band before c's rows, the band after, and
// the parts left and right of c within its rows.
void cutOne(const PixelRect& r, const PixelRect& c, std::vector<PixelRect>& out) {
  // Nothing is clamped, so c must lie inside r, as a result of intersect does.
  const int cy0 = c.y, cy1 = c.y + c.h;
  if (cy0 > r.y) out.push_back(PixelRect{r.x, r.y, r.w, cy0 - r.y});
  if (cy1 < r.y + r.h) out.push_back(PixelRect{r.x, cy1, r.w, r.y + r.h - cy1});
  if (c.x > r.x) out.push_back(PixelRect{r.x, cy0, c.x - r.x, c.h});
  if (c.x + c.w < r.x + r.w) out.push_back(PixelRect{c.x + c.w, cy0, r.x + r.w - (c.x + c.w), c.h});
}

}  // namespace

void subtractRects(const PixelRect& base, std::span<const PixelRect> cuts, int maxPieces,
                   std::vector<PixelRect>& out, long minGain) {
  out.clear();
  if (base.empty()) return;
  out.push_back(base);
  std::vector<PixelRect> next;
  for (const PixelRect& cut : cuts) {
    if (cut.empty()) continue;
    next.clear();
    long gain = 0;
    for (const PixelRect& r : out) {
      const PixelRect c = intersect(r, cut);
      if (c.empty()) {
        next.push_back(r);
      } else {
        gain += c.area();
        cutOne(r, c, next);
      }
    }
    // A refused cut leaves the pieces as they were, so the result may cover too much but never too
    // little.
    if (gain == 0 || static_cast<int>(next.size()) > std::max(1, maxPieces)) continue;
    const long added = static_cast<long>(next.size()) - static_cast<long>(out.size());
    // Going from 1 piece to 4 adds 3, so minGain = 100 asks for at least 300 pixels removed.
    if (added > 0 && gain < minGain * added) continue;
    out.swap(next);
    if (out.empty()) return;
  }
}

}  // namespace fw::gfx
