/*
 * Composes the binder's frame in two passes. Content, shading, track, arrows and knob go into the
 * frame's surface; the title plate follows once that surface is presented. The knob's extent comes
 * from fields of the shared base, while the borders set in the constructor place the track and the
 * arrows.
 */
#include "game/ui/widgets/obj_scrollable_frame_bartending.hpp"

#include "engine/gfx/draw.hpp"
#include "engine/runtime/named.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "game/core/globals.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

obj_scrollable_frame_bartending::obj_scrollable_frame_bartending() {
  activation = false;
  // An arrow 3 sprite pixels high covers 16 to 28 px from its end, which leaves 4 px before the
  // knob's limit at 32.
  scroll_bar_border = kKnobEndBorder;
  scroll_bar_bg_border = 5;    // the track sits 20 px left of the column's right edge
  scroll_bar_arrow_border = 4;  // the arrows 16 px in from the ends
}

void obj_scrollable_frame_bartending::drawGui() {
  // Without a surface nothing is drawn, the title plate included.
  if (!ensureSurface(1) || !surface_set_target(surf)) return;
  drawContents();

  const Colour keep = draw_get_colour();
  const double keepAlpha = draw_get_alpha();
  draw_set_colour(c_black);
  draw_set_alpha(0.1);
  draw_rectangle(scroll_bar_x1, 0, scroll_bar_x2, height, false);
  draw_set_alpha(1);
  draw_set_colour(keep);

  if (const int bg = keptSprite<"spr_bartending_scroll_bar_bg">(); bg >= 0)
    draw_sprite_ext(bg, 0, scroll_bar_x2 - 4 * scroll_bar_bg_border, 0, 4, 4, 0, c_white, 1);
  if (const int up = keptSprite<"spr_bartending_scroll_bar_arrow_up">(); up >= 0)
    draw_sprite_ext(up, 0, scroll_bar_x1, 4 * scroll_bar_arrow_border, 4, 4, 0, c_white, 1);
  if (const int down = keptSprite<"spr_bartending_scroll_bar_arrow_down">(); down >= 0)
    draw_sprite_ext(down, 0, scroll_bar_x1, height - 4 * (scroll_bar_arrow_border + widget_sprite_height(down, 3)), 4,
                    4, 0, c_white, 1);
  // Only the knob's height is stretched: a length of 200 px over art 8 pixels high gives a
  // vertical scale of 25.
  const double length = scrollable_bar_y2 - scrollable_bar_y1;
  if (const int knob = keptSprite<"spr_bartending_scroll_bar">(); knob >= 0)
    draw_sprite_ext(knob, 0, scroll_bar_x1, scrollable_bar_y1, 4, length / widget_sprite_height(knob, 1), 0,
                    thumbColour(), 1);
  draw_set_alpha(keepAlpha);
  surface_reset_target();
  presentSurface(1);

  // The plate lies above the frame's top edge, outside the surface, so it has to wait until the
  // target is reset.
  if (const int plate = keptSprite<"spr_bartending_background_menu_title">(); plate >= 0) {
    draw_sprite_ext(plate, 0, x + 20, y - 132, 4, 4, 0, c_white, 1);
    if (!title.empty()) {
      draw_set_font(coreGlobal.Font);
      draw_set_halign(fa_center);
      draw_set_valign(fa_middle);
      draw_set_colour(title_col);
      // A long title shrinks to stay on the plate.
      const double room = sprite_get_width(plate) * 4.0 - 32, wide = string_width(title) * title_scale;
      // On a plate 100 pixels wide the room is 400 - 32 = 368 px. A title 600 px wide takes 450 at
      // scale 0.75, so the scale drops to 0.75 * 368 / 450, about 0.61.
      const double s = wide > room && wide > 0 ? title_scale * room / wide : title_scale;
      draw_text_transformed(x + 20 + sprite_get_width(plate) * 2.0, y - 132 + sprite_get_height(plate) * 2.0, title, s,
                            s, 0);
      draw_set_colour(keep);
      draw_set_halign(fa_left);
      draw_set_valign(fa_top);
    }
  }
}

}  // namespace fw::game
