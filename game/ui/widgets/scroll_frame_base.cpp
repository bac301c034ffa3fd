/*
 * Keeps one number, scroll_ratio_y, as the scroll state: wheel turns and thumb drags change it,
 * and step() derives the content offset and the thumb's edges from it. The drawing pieces only
 * read those results. A drawing caller runs ensureSurface, makes the surface the target, then
 * calls drawContents and drawBar, resets the target and ends with presentSurface. The frame owns
 * the surface, which setup() and cleanUp() release.
 */
#include "game/ui/widgets/scroll_frame_base.hpp"

#include <algorithm>
#include <cmath>

#include "engine/gfx/draw.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

// --- layout and state ------------------------------------------------------------------------

void ScrollFrameBase::setup(const ScrollFrameLayout& l) {
  x = l.x;
  y = l.y;
  width = l.width;
  height = l.height;
  scroll_height = l.scroll_height;
  bar_width = l.bar_width;
  scroll_bar_x2 = l.width - l.inset;
  // Needs scroll_bar_x2 from the line above. With width 200, inset 4 and bar_width 16 the default
  // hook gives a column from 180 to 196.
  scroll_bar_x1 = barColumnLeft(scroll_bar_x2, l);
  scroll_bar_y1 = l.inset;
  scroll_bar_y2 = l.height - l.inset;
  border_offset = l.border_offset;
  radius = l.radius;
  default_col = l.default_col;
  hover_col = l.hover_col;
  drag_col = l.drag_col;
  border_col = l.border_col;
  scroll_ratio_y = 0;
  scroll_offset_y = 0;
  scrollable_bar_y1 = scrollable_bar_y2 = 0;
  dragging = hover = hover_frame = false;
  // ensureSurface accepts any existing surface without comparing sizes, so an old one left here
  // would keep its former size.
  if (surface_exists(surf)) surface_free(surf);
  surf = -1;
}

bool ScrollFrameBase::live() const { return activation && !ui_input_blocked(); }

double ScrollFrameBase::contentHeight() const { return std::max(scroll_height, height); }

void ScrollFrameBase::scrollTurns(int& down, int& up) const {
  down = ui_wheel_down();
  up = ui_wheel_up();
}

bool ScrollFrameBase::dragStartsAt(double lx, double ly) const {
  // The whole column counts, so a press on the track away from the thumb makes the thumb
  // jump under the pointer.
  return point_in_rectangle(lx, ly, scroll_bar_x1, scroll_bar_y1, scroll_bar_x2, scroll_bar_y2);
}

// --- step --------------------------------------------------------------------------------------

void ScrollFrameBase::step() {
  const bool on = live();
  const double content = contentHeight();
  const bool scrolls = height > 0 && content > height;

  // A window 200 high over content 800 high gets a thumb of 200 / 800 * 200 = 50.
  scrollable_bar_height = content > 0 ? height / content * height : 0;

  if (on && scrolls) {
    int down = 0, up = 0;
    scrollTurns(down, up);
    // With height 200 and content 800 a notch is 0.05 of the ratio, which moves the content 0.05 *
    // 600 = 30 pixels. The ratio is clamped after every turn, so at the bottom a down and an up in
    // the same step end one notch higher.
    const double notch = 0.2 * height / content;
    for (int i = 0; i < down; ++i) scroll_ratio_y = std::clamp(scroll_ratio_y + notch, 0.0, 1.0);
    for (int i = 0; i < up; ++i) scroll_ratio_y = std::clamp(scroll_ratio_y - notch, 0.0, 1.0);
  }

  // Computed after the wheel but before the drag below, so wheel turns show in this step. At ratio
  // 0.5, content 800 and height 200 give -300.
  scroll_offset_y = -scroll_ratio_y * (content - height);

  // The thumb stops 4 * scroll_bar_border short of either end and shrinks by the same factor.
  const double margin = thumbShortened() ? 4 * scroll_bar_border : 0;
  // With scroll_bar_border 2 and height 200 the margin is 8 and k is 0.92. A thumb of 50 at ratio
  // 1 then runs from 8 + 150 * 0.92 = 146 to 192, exactly 8 short of the end.
  const double k = height > 0 ? (height - 2 * margin) / height : 1;
  scrollable_bar_y1 = margin + (height - scrollable_bar_height) * scroll_ratio_y * k;
  scrollable_bar_y2 = scrollable_bar_y1 + scrollable_bar_height * k;

  // Offset and thumb are already up to date here, so an inactive frame still draws correctly.
  // Clearing dragging means a frame that becomes live again needs a new press before it follows
  // the pointer.
  if (!on) {
    hover = hover_frame = dragging = false;
    return;
  }

  const double px = ui_mouse_x(), py = ui_mouse_y();
  const double lx = px - x, ly = py - y;
  // The thumb's edges are frame-local and are tested with lx and ly, while the window test uses
  // the untranslated pointer.
  hover = point_in_rectangle(lx, ly, scroll_bar_x1, scrollable_bar_y1, scroll_bar_x2, scrollable_bar_y2);
  hover_frame = point_in_rectangle(px, py, x, y, x + width, y + height);

  // A press outside the drag area also clears dragging. The release is tested second, so a press
  // and release within one step leave no drag behind.
  if (ui_left_pressed()) dragging = dragStartsAt(lx, ly);
  if (ui_left_released()) dragging = false;

  // The thumb's centre follows the pointer; the offset follows on the next step.
  const double travel = height - scrollable_bar_height;
  // Travel is 0 when the thumb fills the column, and the test prevents a division by it. With
  // height 200 and a thumb of 50, a pointer 100 below the window's top gives (100 - 25) / 150 =
  // 0.5.
  if (dragging && travel > 0)
    scroll_ratio_y = std::clamp((py - y - scrollable_bar_height / 2) / travel, 0.0, 1.0);
}

void ScrollFrameBase::cleanUp() {
  if (surface_exists(surf)) surface_free(surf);
  surf = -1;
}

// --- drawing -----------------------------------------------------------------------------------

bool ScrollFrameBase::ensureSurface(double detail) {
  if (surface_exists(surf)) return true;
  const int w = static_cast<int>(std::lround(width * detail));
  const int h = static_cast<int>(std::lround(height * detail));
  // A size that rounds to 0 creates nothing, and the false answer lets the caller skip drawing.
  surf = (w > 0 && h > 0) ? surface_create(w, h) : -1;
  return surface_exists(surf);
}

void ScrollFrameBase::drawContents() {
  // The surface keeps its pixels between draws, so without this clear scrolled content would smear
  // over its earlier position. Alpha 0 leaves the background visible through the gaps.
  draw_clear_alpha(c_black, 0);
  if (frame_contents) {
    frame_contents(scroll_offset_y);
    return;
  }
  draw_set_halign(fa_left);
  draw_set_valign(fa_top);
  draw_text_ext(0, 0, kNoContentsMessage, string_height("M"), width);
}

void ScrollFrameBase::drawBar(double d, bool sprites) {
  // The shape branches change colour and alpha, so both are saved here and put back at the end.
  const Colour keep = draw_get_colour();
  const double keepAlpha = draw_get_alpha();

  if (sprites && sprite_scroll_bar_bg >= 0) {
    draw_sprite_ext(sprite_scroll_bar_bg, 0, d * (scroll_bar_x2 - 4 * scroll_bar_bg_border), 0, 4 * d, 4 * d, 0,
                    c_white, 1);
  } else {
    draw_set_colour(c_black);
    draw_set_alpha(0.1);
    draw_rectangle(d * scroll_bar_x1, 0, d * scroll_bar_x2, d * height, false);
    draw_set_alpha(1);
  }

  const Colour col = thumbColour();
  const double length = scrollable_bar_y2 - scrollable_bar_y1;
  if (sprites && sprite_scroll_bar >= 0) {
    const double h = widget_sprite_height(sprite_scroll_bar, 1);
    // The vertical scale stretches the sprite to the thumb's length: a length of 46 and a sprite
    // height of 10 give 4.6 at detail 1, while the width scale stays 4.
    draw_sprite_ext(sprite_scroll_bar, 0, d * scroll_bar_x1, d * scrollable_bar_y1, 4 * d, d * length / h, 0, col, 1);
  } else {
    // The corner radius stays as given at every detail.
    draw_set_colour(border_col);
    draw_roundrect_ext(d * scroll_bar_x1, d * scrollable_bar_y1, d * scroll_bar_x2, d * scrollable_bar_y2, radius,
                       radius, true);
    draw_set_colour(col);
    draw_roundrect_ext(d * (scroll_bar_x1 + border_offset), d * (scrollable_bar_y1 + border_offset),
                       d * (scroll_bar_x2 - border_offset), d * (scrollable_bar_y2 - border_offset), radius, radius,
                       false);
  }

  if (sprites && sprite_scroll_bar_arrow_up >= 0)
    draw_sprite_ext(sprite_scroll_bar_arrow_up, 0, d * scroll_bar_x1, d * 4 * scroll_bar_arrow_border, 4 * d, 4 * d,
                    0, c_white, 1);
  if (sprites && sprite_scroll_bar_arrow_down >= 0) {
    const double h = widget_sprite_height(sprite_scroll_bar_arrow_down, 0);
    // The sprite's height is part of the offset because it is drawn 4 times larger: with height
    // 200, border 2 and h 5 the arrow is placed at 200 - 4 * 7 = 172.
    draw_sprite_ext(sprite_scroll_bar_arrow_down, 0, d * scroll_bar_x1,
                    d * (height - 4 * (scroll_bar_arrow_border + h)), 4 * d, 4 * d, 0, c_white, 1);
  }
  draw_set_colour(keep);
  draw_set_alpha(keepAlpha);
}

void ScrollFrameBase::presentSurface(double d) {
  if (d == 1) {
    draw_surface(surf, x, y);
  } else {
    draw_surface_ext(surf, x, y, 1 / d, 1 / d, 0, c_white, 1);
  }
}


}  // namespace fw::game
