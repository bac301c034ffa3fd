/*
 * Provides a frame without a bar: setup hands the shared base a layout whose bar measures are
 * zero, and drawGui composes the content alone on the surface before presenting it.
 */
#include "game/ui/widgets/obj_scrollable_frame_taskbar.hpp"

#include "engine/gfx/draw.hpp"

namespace fw::game {

void obj_scrollable_frame_taskbar::setup(double sh, double nx, double ny, double w, double h) {
  ScrollFrameLayout l;
  l.scroll_height = sh;
  l.x = nx;
  l.y = ny;
  l.width = w;
  l.height = h;
  l.bar_width = l.inset = l.border_offset = l.radius = 0;
  l.default_col = l.hover_col = l.drag_col = l.border_col = 0;
  ScrollFrameBase::setup(l);
}

void obj_scrollable_frame_taskbar::drawGui() {
  if (!ensureSurface(1) || !surface_set_target(surf)) return;
  drawContents();
  surface_reset_target();
  presentSurface(1);
}

}  // namespace fw::game
