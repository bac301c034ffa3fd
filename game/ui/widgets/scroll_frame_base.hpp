#pragma once
// The machinery shared by the scroll frames (par_scrollable_frame_list and its children,
// obj_scrollable_frame_taskbar, obj_scrollable_frame): the layout that setup() takes, the
// scroll state, the step that scrolls by wheel and drag, and the drawing into a surface of
// the window's size, which clips whatever the content callback draws outside the window.
//
// Units: interface pixels; frame-local coordinates are relative to the window's top-left
// corner, which is also the surface's origin. Borders of the bar sprites are counted in
// sprite pixels and drawn 4 times larger.
//
// Step, in this order:
//   live?            the variant's rule; when not live: no hover, no drag, no scrolling
//   thumb length     height / content height * height
//   wheel            0.2 * height / content height per notch, ratio clamped to 0 .. 1
//   offset           -ratio * (content height - height)
//   thumb as drawn   shortened by the end margins (4 * scroll_bar_border each end)
//   hover            pointer on the thumb; hover_frame: pointer in the window
//   drag start/end   a left press in the bar column starts one, the release ends it
//   dragging         the thumb's centre follows the pointer; takes effect next step
//
// Content shorter than the window counts as exactly as tall as it: the thumb fills the
// column, the offset stays 0 and neither wheel nor drag moves anything. Nothing divides by
// a zero height.
#include <functional>

#include "engine/runtime/object.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/sprites/colour.hpp"

namespace fw::game {

// The thirteen values of setup(), in their order, with the defaults of the factories.
struct ScrollFrameLayout {
  double scroll_height = 0;  // total height of the content
  double x = 0, y = 0, width = 0, height = 0;
  double bar_width = 16;
  double inset = 4;          // of the bar column from the window's right, top and bottom
  double border_offset = 1;  // inset of the thumb's fill inside its outline
  double radius = 8;         // corner radius of the rounded thumb
  Colour default_col = 16777215;  // white
  Colour hover_col = 16776960;    // cyan
  Colour drag_col = 16711680;     // blue
  Colour border_col = 0;          // black
};

// The content callback: draws the whole content in frame-local coordinates, adding the
// offset it is given (0 or negative) to every y.
using FrameContents = std::function<void(double scroll_offset_y)>;

class ScrollFrameBase : public Instance {
  FW_BASE(ScrollFrameBase, Instance)
 public:
  // --- per-class values (children override them in their constructors) ------------------
  int sprite_scroll_bar_bg = noone;          // track; none: a shaded column
  int sprite_scroll_bar = noone;             // thumb; none: rounded rectangles
  int sprite_scroll_bar_arrow_up = noone;
  int sprite_scroll_bar_arrow_down = noone;
  double scroll_bar_bg_border = 0;     // how far left of the bar's right edge the track sits
  double scroll_bar_border = 0;        // margin kept free at each end of the thumb's travel
  double scroll_bar_arrow_border = 0;  // distance of the arrows from the top and bottom

  // --- set by setup -------------------------------------------------------------------------
  FW_FIELD(double, width, 0);
  FW_FIELD(double, height, 0);
  FW_FIELD(double, scroll_height, 0);
  FW_FIELD(double, bar_width, 0);
  FW_FIELD(double, scroll_bar_x1, 0);  // frame-local edges of the bar column
  FW_FIELD(double, scroll_bar_x2, 0);
  FW_FIELD(double, scroll_bar_y1, 0);
  FW_FIELD(double, scroll_bar_y2, 0);
  FW_FIELD(double, border_offset, 0);
  FW_FIELD(double, radius, 0);
  FW_FIELD(Colour, default_col, c_white);
  FW_FIELD(Colour, hover_col, c_white);
  FW_FIELD(Colour, drag_col, c_white);
  FW_FIELD(Colour, border_col, c_black);

  // --- scroll state -------------------------------------------------------------------------
  FW_FIELD(double, scroll_ratio_y, 0);  // 0 top .. 1 bottom
  FW_FIELD(double, scroll_offset_y, 0);  // handed to the content callback; 0 or negative
  FW_FIELD(double, scrollable_bar_height, 0);  // thumb length before the end margins
  FW_FIELD(double, scrollable_bar_y1, 0);  // frame-local thumb as drawn
  FW_FIELD(double, scrollable_bar_y2, 0);
  FW_FIELD(bool, dragging, false);
  FW_FIELD(bool, hover, false);  // pointer on the thumb
  FW_FIELD(bool, hover_frame, false);  // pointer in the window (rows read it)
  FW_FIELD(int, surf, -1);  // the off-screen surface, made by the first draw
  FrameContents frame_contents;
  FW_FIELD(bool, activation, true);

  // Lays the frame out. A later call returns the content to the top and releases the
  // surface (the next draw makes one of the new size); the content callback, activation
  // and drawable stay.
  virtual void setup(const ScrollFrameLayout& layout);
  void set_contents(FrameContents fn) { frame_contents = std::move(fn); }

  // Whether the frame takes input this step (the variants differ).
  virtual bool live() const;
  // The content height the scrolling works with: never below the window's height.
  double contentHeight() const;

  void step() override;
  void draw() override {}
  void cleanUp() override;

  static constexpr const char* kNoContentsMessage =
      "Frame contents is empty. \n\nYou have not called set_contents() after creating the scrollable frame.";

 protected:
  // Hooks of the variants.
  virtual double barColumnLeft(double right, const ScrollFrameLayout& l) const { return right - l.bar_width; }
  virtual bool thumbShortened() const { return true; }
  // Turns of this step: the wheel's notches (the pop-up adds the held selection verbs).
  virtual void scrollTurns(int& down, int& up) const;
  // Whether a left press at the frame-local point starts a drag.
  virtual bool dragStartsAt(double localX, double localY) const;

  // Drawing pieces. `detail` is how many surface pixels one interface pixel has.
  // Makes the surface when it does not exist; answers whether it exists now.
  bool ensureSurface(double detail);
  // Clears the surface and draws the content (or the missing-callback message, unscaled
  // and wrapped to the width) into it; the caller has made the surface the target.
  void drawContents();
  // The track, thumb and arrows into the surface; `sprites` false draws shapes only.
  void drawBar(double detail, bool sprites);
  // The surface on the interface layer at (x, y), `detail` times smaller.
  void presentSurface(double detail);
  Colour thumbColour() const { return dragging ? drag_col : hover ? hover_col : default_col; }
};

}  // namespace fw::game
