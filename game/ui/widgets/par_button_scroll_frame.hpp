#pragma once
// par_button_scroll_frame: the base of a clickable row drawn inside a scroll frame. The
// owner sets scrool_frame, index, width, height (interval when rows are spaced) and the
// callbacks, and puts the row in the list its frame's content callback hands to draw_frame.
//
// Each step the row places itself where its draw_function draws it, at the frame's x and at
// y = frame y + frame scroll_offset_y + index * (height + interval), then takes input as a
// par_button does, reading the mouse, and only while the pointer is inside the frame's
// window: a row scrolled out of the window never hovers. A row must not outlive its frame;
// a row whose frame is gone takes no input.
#include <functional>
#include <vector>

#include "engine/runtime/object.hpp"
#include "engine/runtime/runtime.hpp"

namespace fw::game {

class par_button_scroll_frame : public Instance {
  FW_OBJECT(par_button_scroll_frame, Instance)
 public:
  FW_FIELD(InstanceId, scrool_frame);  // the frame the row lives in
  FW_FIELD(double, index, -1);  // row number, 0 at the top
  FW_FIELD(double, width, 0);
  FW_FIELD(double, height, 0);
  FW_FIELD(double, interval, 0);  // gap between rows
  FW_FIELD(bool, hover, false);

  // Draws the row in frame-local coordinates at x 0 and y = offset + index * (height +
  // interval); takes the frame's scroll_offset_y.
  std::function<void(double offset)> draw_function;
  std::function<void()> click_function;
  std::function<void()> hover_function;
  std::function<void()> unhover_function;
  std::function<void()> activation_function;
  std::function<void()> deactivation_function;

  // Frame-local top of the row at the given scroll offset.
  double rowTop(double offset) const { return offset + index * (height + interval); }

  void step() override;
  void draw() override {}
};

// Calls draw_function of every row of the list, first to last, with the offset. A frame
// whose content is a list of rows uses it as its content callback.
void draw_frame(double offset, const std::vector<InstanceId>& rows);

}  // namespace fw::game
