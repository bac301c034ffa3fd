#include "game/ui/widgets/par_scrollable_frame_list.hpp"

#include <algorithm>

#include "engine/gfx/draw.hpp"
#include "engine/input/verbs.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

void par_scrollable_frame_list::drawGui() {
  const double d = detail();
  if (!ensureSurface(d)) return;
  if (!drawable) return;
  if (!surface_set_target(surf)) return;
  drawContents();
  drawBar(d, true);
  surface_reset_target();
  presentSurface(d);
}


void obj_scrollable_frame_popup::scrollTurns(int& down, int& up) const {
  ScrollFrameBase::scrollTurns(down, up);
  // A held verb counts as one turn in every frame it is held.
  if (input::Verbs* v = input::Verbs::currentPtr()) {
    if (v->held("Down_Select")) down = std::max(down, 1);
    if (v->held("Up_Select")) up = std::max(up, 1);
  }
}

}  // namespace fw::game
