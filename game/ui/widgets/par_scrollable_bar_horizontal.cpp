/*
 * Runs a horizontal slider whose value, curSegment, starts at 0 and moves in steps of
 * segmentSingle. init_function works out how many pixels one unit of value takes; step compares
 * the dragged knob with the neighbouring values, and each change updates barX before the owner's
 * callback runs. The down callback reports a larger value, the up callback a smaller one.
 */
#include "game/ui/widgets/par_scrollable_bar_horizontal.hpp"

#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

namespace {
// Values are whole multiples of the step; compare with a little slack so that a step such
// as 0.1 still reaches the last value.
constexpr double kSlack = 1e-9;
}  // namespace

par_scrollable_bar_horizontal::par_scrollable_bar_horizontal() {
  // Default callbacks that only log the value; an owner replaces them to react to changes.
  scrollable_down_function = [this] { log::debugf("{}", curSegment); };
  scrollable_up_function = [this] { log::debugf("{}", curSegment); };
}

void par_scrollable_bar_horizontal::init_function(double nx, double ny, double w, double h, double knob,
                                                  double single, double count, InstanceId owner) {
  parent = owner;
  x = nx;
  y = ny;
  width = w;
  height = h;
  barWidth = knob;
  segmentSingle = single;
  segmentCount = count;
  barX = barY = 0;
  barHeight = height;
  segment = segmentCount * segmentSingle;
  curSegment = 0;
  if (segment > 0) {
    // Example: width 200, knob 50, step 5, count 4. segment is 20 and barWidth_segment 150 + 200 /
    // 20 * 5 = 200, so segmentWidth is 10 px per unit of value, not per step. The last value, 15,
    // puts the knob at 150 and its right edge at 200.
    barWidth_segment = width - barWidth + width / segment * segmentSingle;
    segmentWidth = barWidth_segment / segment;
  } else {
    // With no range there is nothing to divide by, and the knob stays at the left edge.
    barWidth_segment = segmentWidth = 0;
  }
}

bool par_scrollable_bar_horizontal::live() const { return activation && !ui_input_blocked(); }

void par_scrollable_bar_horizontal::step() {
  if (!live()) return;
  const double cx = ui_cursor_x() - x, cy = ui_cursor_y() - y;
  hover = point_in_rectangle(cx, cy, barX, barY, barX + barWidth, barY + barHeight);
  if (ui_left_pressed() && hover) {
    dragging = true;
  } else if (ui_left_released()) {
    dragging = false;
  }
  // Hover and drag state are already up to date here; without a positive step there is no next
  // value to move to.
  if (!dragging || segmentSingle <= 0) return;
  // Where the knob's left edge would be if it were centred on the cursor.
  const double t = cx - barWidth / 2;
  const double slack = kSlack * segmentSingle;
  // The last value is segment - segmentSingle, since counting starts at 0. In the example above,
  // at value 10 the knob advances once t passes 150 and goes back once t falls below 50, one step
  // per frame at most.
  if (t > (curSegment + segmentSingle) * segmentWidth && curSegment + segmentSingle <= segment - segmentSingle + slack) {
    curSegment += segmentSingle;
    barX = curSegment * segmentWidth;
    if (scrollable_down_function) scrollable_down_function();
  }
  if (t < (curSegment - segmentSingle) * segmentWidth && curSegment - segmentSingle >= -slack) {
    curSegment -= segmentSingle;
    barX = curSegment * segmentWidth;
    if (scrollable_up_function) scrollable_up_function();
  }
}

void par_scrollable_bar_horizontal::draw_function() {
  // Colour and alpha are shared drawing state, so both are put back after the two rectangles.
  const Colour keep = draw_get_colour();
  const double keepAlpha = draw_get_alpha();
  draw_set_alpha(1);
  draw_set_colour(c_black);
  draw_rectangle(x, y, x + width, y + height, false);
  draw_set_colour(c_grey);
  draw_rectangle(x + barX, y + barY, x + barX + barWidth, y + barY + barHeight, false);
  draw_set_colour(keep);
  draw_set_alpha(keepAlpha);
}


InstanceId create_scrollable_bar_horizontal(int object, double x, double y, double width, double height,
                                            double barWidth, double segmentSingle, double segmentCount,
                                            InstanceId parent) {
  Runtime* r = Runtime::currentPtr();
  if (r == nullptr || object < 0) return kNoInstance;
  const InstanceId id = r->instance_create_depth(0, 0, 0, object);
  auto* bar = dynamic_cast<par_scrollable_bar_horizontal*>(r->find(id));
  if (bar == nullptr) {
    log::debugf("create_scrollable_bar_horizontal: object {} is not a slider", object);
    r->destroy(id);
    return kNoInstance;
  }
  bar->init_function(x, y, width, height, barWidth, segmentSingle, segmentCount, parent);
  return id;
}

}  // namespace fw::game
