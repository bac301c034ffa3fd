/*
 * Places each row from a snapshot of its frame, then turns the mouse into the row's callbacks.
 * Drawing is a separate path: draw_frame passes the caller's offset to the rows, which use it in
 * place of their own x and y.
 */
#include "game/ui/widgets/par_button_scroll_frame.hpp"

#include "game/ui/widgets/scroll_frame_base.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

namespace {

// Calling an empty std::function throws, so callbacks left unset are skipped here.
void call(const std::function<void()>& fn) {
  if (fn) fn();
}

// What a row needs of its frame. Frames of other parts of the game that are not built on
// the shared frame machinery are read by field name.
struct FrameView {
  bool exists = false;
  double x = 0, y = 0, offset = 0;
  bool activation = false, hoverFrame = false;
};

FrameView viewOf(InstanceId ref) {
  FrameView v;
  Instance* in = resolveRef(ref);
  if (in == nullptr) return v;
  v.exists = true;
  v.x = in->x;
  v.y = in->y;
  if (auto* f = dynamic_cast<ScrollFrameBase*>(in)) {
    v.offset = f->scroll_offset_y;
    v.activation = f->activation;
    v.hoverFrame = f->hover_frame;
  } else {
    v.offset = in->getVar("scroll_offset_y").real();
    v.activation = in->getVar("activation").truthy();
    v.hoverFrame = in->getVar("hover_frame").truthy();
  }
  return v;
}

}  // namespace

void par_button_scroll_frame::step() {
  const FrameView frame = viewOf(scrool_frame);
  if (frame.exists) {
    // Placement comes before the activation check, so a row keeps following its frame while input
    // is blocked. With frame y 100, offset -40, index 2, height 30 and interval 5 the row lands at
    // 100 - 40 + 70 = 130.
    x = frame.x;
    y = frame.y + rowTop(frame.offset);
  }
  if (!frame.exists || !frame.activation || ui_input_blocked()) {
    hover = false;
    call(deactivation_function);
    return;
  }
  const double px = ui_mouse_x(), py = ui_mouse_y();
  call(activation_function);
  hover = frame.hoverFrame && point_in_rectangle(px, py, x, y, x + width, y + height);
  call(hover ? hover_function : unhover_function);
  // A callback run above may have destroyed the row, hence the alive() test before the click.
  if (alive() && hover && ui_left_pressed()) call(click_function);
}


void draw_frame(double offset, const std::vector<InstanceId>& rows) {
  Runtime* r = Runtime::currentPtr();
  if (r == nullptr) return;
  for (InstanceId id : rows) {
    auto* row = dynamic_cast<par_button_scroll_frame*>(r->find(id));
    if (row != nullptr && row->draw_function) row->draw_function(offset);
  }
}

}  // namespace fw::game
