/*
 * Renders the content and then the bar over it into the frame's surface, which is presented only
 * after the target is reset.
 */
#include "game/ui/widgets/obj_scrollable_frame.hpp"

#include "engine/gfx/draw.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

bool obj_scrollable_frame::live() const { return activation && !dialogue_box_open(); }

void obj_scrollable_frame::drawGui() {
  if (!ensureSurface(1) || !surface_set_target(surf)) return;
  drawContents();
  drawBar(1, false);
  surface_reset_target();
  presentSurface(1);
}

}  // namespace fw::game
