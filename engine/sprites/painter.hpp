#pragma once
// Painters: sprites drawn by code instead of by hand, registered under a name that the
// sprite manifest's "painter" field refers to. A painter fills one frame of a Canvas; the
// manifest's "args" record reaches it unchanged, so one painter serves a family of sprites
// (every key cap, every pad button).
//
// Game code adds its own painters with registerPainter() at start-up, before the manifest
// is loaded. (Call it from code that runs, not from a static initialiser in a static
// library: the linker drops object files that nothing references.)
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/value.hpp"
#include "engine/sprites/image.hpp"
#include "engine/sprites/palette.hpp"
#include "engine/sprites/pixel_font.hpp"

namespace fw {

// Drawing helpers over one frame. Coordinates are whole pixels, (0, 0) top-left; everything
// clips at the edges. Colours come from the shared palette by name (ink("outline")).
class Canvas {
 public:
  Canvas(Image& image, const Palette& palette) : img_(image), pal_(palette) {}

  int width() const { return img_.width(); }
  int height() const { return img_.height(); }
  Image& image() { return img_; }
  Rgba ink(std::string_view name) const { return pal_.named(name); }
  const Palette& palette() const { return pal_; }

  Rgba get(int x, int y) const { return img_.at(x, y); }
  void px(int x, int y, Rgba c) { img_.set(x, y, c); }
  void hline(int x0, int x1, int y, Rgba c);
  void vline(int x, int y0, int y1, Rgba c);
  void line(int x0, int y0, int x1, int y1, Rgba c);  // Bresenham, both ends included
  void fillRect(int x, int y, int w, int h, Rgba c);
  void rect(int x, int y, int w, int h, Rgba c);      // one-pixel frame inside the box
  // A box with its corners cut by `r` pixels in a stair (r = 1: just the corner pixel).
  void fillRoundRect(int x, int y, int w, int h, int r, Rgba c);
  // Discs and ellipses with a centre that may sit between pixels (cx = 7.5 centres a 16-wide disc).
  void fillEllipse(double cx, double cy, double rx, double ry, Rgba c);
  void fillCircle(double cx, double cy, double r, Rgba c) { fillEllipse(cx, cy, r, r, c); }
  void fillTriangle(double x0, double y0, double x1, double y1, double x2, double y2, Rgba c);

  // Puts `c` on every transparent pixel next to a solid one (4 neighbours; 8 with diagonals).
  void outline(Rgba c, bool diagonals = false);
  // Recolours pixels of colour `from` (exact match) inside the box to `to`.
  void replace(Rgba from, Rgba to, int x = 0, int y = 0, int w = 1 << 20, int h = 1 << 20);
  // Copies another image over this one where the source pixel is not transparent.
  void stamp(const Image& src, int x, int y);

  // Bitmap text with its top-left at (x, y); answers the width drawn.
  int text(int x, int y, std::string_view s, Rgba c, pixel_font::Size size = pixel_font::Size::Big5x7);

 private:
  Image& img_;
  const Palette& pal_;
};

using Painter = std::function<void(Canvas& canvas, int frame, const Value& args)>;

// Adds or replaces a painter.
void registerPainter(std::string name, Painter painter);
// nullptr for an unknown name.
const Painter* findPainter(std::string_view name);

// The engine's own painters (key caps, pad buttons, sticks, the d-pad, mice, simple tiles).
// Safe to call more than once; the sprite set calls it before it reads a manifest.
void registerBuiltinPainters();

}  // namespace fw
