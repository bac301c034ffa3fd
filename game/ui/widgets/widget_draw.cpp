/*
 * Buttons and panels take one of two paths: a sprite index of 0 or more is stretched over the
 * rectangle and the function returns, while a negative one falls through to shapes. The shape
 * paths share one pattern: save the draw state, set alpha to 1, then draw with box() or a
 * triangle. The scroll bar parts have no sprite path here, so their caller chooses between sprite
 * and shape.
 */
#include "game/ui/widgets/widget_draw.hpp"

#include <algorithm>

#include "engine/gfx/draw.hpp"

namespace fw::game {

namespace {

// Shades of the fallback art (the palette's warm browns and creams).
constexpr Colour kOutline = make_colour_rgb(58, 40, 36);
constexpr Colour kCream = make_colour_rgb(246, 234, 212);
constexpr Colour kHighlight = make_colour_rgb(255, 214, 102);
constexpr Colour kPressed = make_colour_rgb(232, 160, 72);
constexpr Colour kTrack = make_colour_rgb(92, 66, 56);

// Keeps the caller's colour and alpha across a fallback drawing.
struct KeepDrawState {
  // Read when the object is constructed, so it must be declared before the first draw_set call of
  // a function; the destructor then restores both on leaving the scope.
  Colour colour = draw_get_colour();
  double alpha = draw_get_alpha();
  ~KeepDrawState() {
    draw_set_colour(colour);
    draw_set_alpha(alpha);
  }
};

// Fills first and outlines second, so the border stays on top. It leaves the draw colour at
// kOutline, which is why callers hold a KeepDrawState.
void box(double x1, double y1, double x2, double y2, double r, Colour fill) {
  draw_set_colour(fill);
  draw_roundrect_ext(x1, y1, x2, y2, r, r, false);
  draw_set_colour(kOutline);
  draw_roundrect_ext(x1, y1, x2, y2, r, r, true);
}

}  // namespace

void draw_button_look(int sprite, ButtonLook look, double x, double y, double w, double h) {
  if (sprite >= 0) {
    draw_sprite_stretched_ext(sprite, static_cast<int>(look), x, y, w, h, c_white, 1);
    return;
  }
  KeepDrawState keep;
  draw_set_alpha(1);
  // A quarter of the shorter side, capped at 8: a 100 by 24 button gets 6, a 100 by 40 one gets 8.
  const double r = std::min(8.0, std::min(w, h) / 4);
  switch (look) {
    case ButtonLook::Normal: box(x, y, x + w, y + h, r, kCream); break;
    case ButtonLook::Selected: box(x, y, x + w, y + h, r, kHighlight); break;
    case ButtonLook::Pressed: box(x, y + 4, x + w, y + h + 4, r, kPressed); break;
  }
}

void draw_panel(int sprite, double x, double y, double w, double h) {
  if (sprite >= 0) {
    draw_sprite_stretched_ext(sprite, 0, x, y, w, h, c_white, 1);
    return;
  }
  KeepDrawState keep;
  draw_set_alpha(1);
  box(x, y, x + w, y + h, 16, kCream);
  draw_set_colour(kOutline);
  draw_roundrect_ext(x + 8, y + 8, x + w - 8, y + h - 8, 10, 10, true);
}

void draw_fallback_track(double x, double y, double w, double h) {
  KeepDrawState keep;
  draw_set_alpha(1);
  box(x, y, x + w, y + h, std::min(8.0, w / 2), kTrack);
}

void draw_fallback_arrow(double x, double y, double w, double h, bool up) {
  KeepDrawState keep;
  draw_set_alpha(1);
  draw_set_colour(kCream);
  const double cx = x + w / 2;
  if (up) {
    // The base is inset by a fifth of the width on both sides: with w = 20 it runs from x + 4 to x
    // + 16 and the tip sits at x + 10.
    draw_triangle(cx, y, x + w * 0.2, y + h, x + w * 0.8, y + h, false);
  } else {
    draw_triangle(x + w * 0.2, y, x + w * 0.8, y, cx, y + h, false);
  }
}

void draw_fallback_thumb(double x, double y, double w, double h) {
  KeepDrawState keep;
  draw_set_alpha(1);
  // Two pixels narrower than the rectangle on each side. The radius w / 3 is capped at 6, so w =
  // 12 gives a box 8 wide with radius 4.
  box(x + 2, y, x + w - 2, y + h, std::min(6.0, w / 3), kCream);
}

}  // namespace fw::game
