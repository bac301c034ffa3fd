/*
 * Keeps a row number and a thumb position in step with each other and tells the owner when the row
 * changes. init_function derives the whole geometry from the size and the button counts, and has
 * to run before the bar is stepped or drawn. step turns a drag or the wheel into calls of pageDown
 * and pageUp, which alone move the page after that; draw_function reads the same geometry to place
 * the art.
 */
#include "game/ui/widgets/par_scrollable_bar.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "game/ui/widgets/widget_draw.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

par_scrollable_bar::par_scrollable_bar()
    : sprite_scroll_bar_bg(widget_sprite("spr_bartending_scroll_bar_bg")),
      sprite_scroll_bar(widget_sprite("spr_bartending_scroll_bar")),
      sprite_scroll_bar_arrow_up(widget_sprite("spr_bartending_scroll_bar_arrow_up")),
      sprite_scroll_bar_arrow_down(widget_sprite("spr_bartending_scroll_bar_arrow_down")) {}

void par_scrollable_bar::init_function(double nx, double ny, double w, double h, std::vector<InstanceId> list,
                                       double countV, double countH, InstanceId owner) {
  parent = owner;
  x = nx;
  y = ny;
  width = w;
  height = h;
  buttonList = std::move(list);
  buttonCountV = countV;
  buttonCountH = countH;
  const double arrowH = widget_sprite_height(sprite_scroll_bar_arrow_up, kArrowArtH);
  // Example: height 400, arrows 3 pixels high, 24 buttons in 2 columns, 4 rows shown. barBorder is
  // 4 * (1 + 3 + 4) = 32 and the travel 336; 12 rows give a last page of 8, 28 px per row and a
  // thumb of 112 px. On page 8 the thumb spans 224 to 336, exactly the end of the travel.
  barBorder = 4 * (scroll_bar_border + arrowH + scroll_bar_arrow_border);
  height_movable = height - 2 * barBorder;
  buttonCount_total = static_cast<double>(buttonList.size());
  page = 0;
  pageCount_total = std::ceil(buttonCount_total / std::max(1.0, buttonCountH));
  // When all rows fit, the last page is 0 and both paging methods return at once.
  pageCount = std::max(pageCount_total - buttonCountV, 0.0);
  pageHeight = height_movable / std::max(1.0, pageCount_total);
  barX = barY = 0;
  barWidth = width;
  barHeight = std::min(buttonCountV * pageHeight, height_movable);
  // The scales are kept divided by 4 because draw_function multiplies them by 4 again.
  bgScaleX = width / widget_sprite_width(sprite_scroll_bar_bg, kTrackArtW) / 4;
  bgScaleY = height / widget_sprite_height(sprite_scroll_bar_bg, kTrackArtH) / 4;
  scaleY = barHeight / widget_sprite_height(sprite_scroll_bar, kThumbArtH) / 4;
  arrowY_up = 4 * scroll_bar_arrow_border;
  arrowY_down = height - 4 * (scroll_bar_arrow_border + arrowH);
}

bool par_scrollable_bar::live() const { return activation && !ui_input_blocked(); }

void par_scrollable_bar::pageDown() {
  if (page + 1 > pageCount) return;
  page += 1;
  // The thumb is moved before the callback runs, so the owner sees page and barY already agreeing.
  barY = page * pageHeight;
  if (scrollable_down_function) scrollable_down_function();
}

void par_scrollable_bar::pageUp() {
  if (page - 1 < 0) return;
  page -= 1;
  barY = page * pageHeight;
  if (scrollable_up_function) scrollable_up_function();
}

void par_scrollable_bar::step() {
  if (!live()) return;
  const int down = ui_wheel_down(), up = ui_wheel_up();
  const double cx = ui_cursor_x() - x, cy = ui_cursor_y() - y;
  hover = point_in_rectangle(cx, cy, barX, barY + barBorder, barX + barWidth, barY + barBorder + barHeight);
  if (ui_left_pressed() && hover) {
    dragging = true;
  } else if (ui_left_released()) {
    dragging = false;
  }
  if (dragging) {
    // Where the thumb's top would be if it were centred on the cursor, from the travel's top.
    const double t = cy - barHeight / 2 - barBorder;
    // On page 2 with 28 px per row, the page grows once t passes 84 and shrinks once t falls below
    // 28. The band between them keeps the thumb from flickering between two rows while the cursor
    // rests.
    if (t > (page + 1) * pageHeight) pageDown();
    if (t < (page - 1) * pageHeight) pageUp();
    // Wheel notches are ignored during a drag, so the two inputs cannot pull the page against each
    // other.
    return;
  }
  for (int i = 0; i < down; ++i) pageDown();
  for (int i = 0; i < up; ++i) pageUp();
}

void par_scrollable_bar::draw_function() {
  // One horizontal scale, taken from the track's art, also serves the arrows and the thumb, so
  // their art must be as wide as the track's to fill the bar.
  const double sx = bgScaleX * 4;
  // A negative sprite index selects the plain shape, which takes its size in pixels instead of a
  // scale.
  if (sprite_scroll_bar_bg >= 0) {
    draw_sprite_ext(sprite_scroll_bar_bg, 0, x, y, sx, bgScaleY * 4, 0, c_white, 1);
  } else {
    draw_fallback_track(x, y, width, height);
  }
  const double arrowH = 4 * widget_sprite_height(sprite_scroll_bar_arrow_up, kArrowArtH);
  if (sprite_scroll_bar_arrow_up >= 0) {
    draw_sprite_ext(sprite_scroll_bar_arrow_up, 0, x, y + arrowY_up, sx, 4, 0, c_white, 1);
  } else {
    draw_fallback_arrow(x, y + arrowY_up, width, arrowH, true);
  }
  if (sprite_scroll_bar_arrow_down >= 0) {
    draw_sprite_ext(sprite_scroll_bar_arrow_down, 0, x, y + arrowY_down, sx, 4, 0, c_white, 1);
  } else {
    draw_fallback_arrow(x, y + arrowY_down, width, arrowH, false);
  }
  if (sprite_scroll_bar >= 0) {
    draw_sprite_ext(sprite_scroll_bar, 0, x, y + barBorder + barY, sx, scaleY * 4, 0, c_white, 1);
  } else {
    draw_fallback_thumb(x, y + barBorder + barY, width, barHeight);
  }
}


InstanceId create_scrollable_bar(int object, double x, double y, double width, double height,
                                 std::vector<InstanceId> buttonList, double buttonCountV, double buttonCountH,
                                 InstanceId parent) {
  Runtime* r = Runtime::currentPtr();
  if (r == nullptr || object < 0) return kNoInstance;
  const InstanceId id = r->instance_create_depth(0, 0, 0, object);
  auto* bar = dynamic_cast<par_scrollable_bar*>(r->find(id));
  if (bar == nullptr) {
    log::debugf("create_scrollable_bar: object {} is not a paged scroll bar", object);
    // The object has already been created by the time its kind is known, so a wrong one must be
    // destroyed or it would stay in the room.
    r->destroy(id);
    return kNoInstance;
  }
  bar->init_function(x, y, width, height, std::move(buttonList), buttonCountV, buttonCountH, parent);
  return id;
}

}  // namespace fw::game
