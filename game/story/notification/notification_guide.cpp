/*
 * Lays out and paints one key hint from its bottom-right corner. The text is measured at scale 1
 * and multiplied by the drawn scale, the box is sized around text and glyph, and then background,
 * accessory, glyph and text are painted in that order.
 */
#include "game/story/notification/notification_guide.hpp"

#include <algorithm>
#include <cmath>

#include "engine/gfx/draw.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/localisation.hpp"
#include "game/story/text_scale.hpp"

namespace fw::game {

double drawNotificationGuide(const KeyHintPill& pill) {
  const std::string text = loc(pill.key);
  const TextMetrics m = text_renderer().measure(text, coreGlobal.Font, 1);
  const double s = storyTextScale(pill.textScale);
  const double textW = m.width * s, textH = m.height * s;
  const double glyphW = pill.glyph >= 0 ? sprite_get_width(pill.glyph) * pill.glyphScale : 0;
  const double glyphH = pill.glyph >= 0 ? sprite_get_height(pill.glyph) * pill.glyphScale : 0;
  // From the right: 20 margin, text, 5 gap, glyph, 20 margin. Text 60 and glyph 16 give 121;
  // without a glyph the gap stays, giving 105.
  const double w = std::round(glyphW + 5 + textW + 40);
  const double h = std::round(std::max(glyphH, textH) + 40);
  const double mid = pill.bottomY - h / 2;

  const Colour oldColour = draw_get_colour();
  const double oldAlpha = draw_get_alpha();
  const int back = keptSprite<"spr_notification_theme">();
  const int accessory = keptSprite<"spr_notification_theme_accessories">();
  if (back >= 0) {
    draw_sprite_stretched_ext(back, 0, pill.rightX - w, pill.bottomY - h, w, h, c_white, 1);
  } else {
    draw_set_alpha(0.85);
    draw_set_colour(make_colour_rgb(43, 29, 42));
    draw_roundrect_ext(pill.rightX - w, pill.bottomY - h, pill.rightX, pill.bottomY, 16, 16, false);
    draw_set_alpha(1);
  }
  // The x scale of -1 mirrors the accessory to suit the right edge.
  if (accessory >= 0) draw_sprite_ext(accessory, 0, pill.rightX - 10, mid, -1, 1, 0, c_white, 1);
  if (pill.glyph >= 0)
    draw_sprite_ext(pill.glyph, 0, pill.rightX - (textW + 20 + 5), mid, pill.glyphScale, pill.glyphScale, 0, c_white,
                    1);
  draw_set_font(coreGlobal.Font);
  // Right alignment lets longer text grow leftwards, away from the fixed margin; left and top are
  // set again afterwards for later drawing.
  draw_set_halign(fa_right);
  draw_set_valign(fa_middle);
  draw_set_colour(c_white);
  draw_set_alpha(1);
  draw_text_transformed(pill.rightX - 20, mid, text, s, s, 0);
  draw_set_halign(fa_left);
  draw_set_valign(fa_top);
  draw_set_colour(oldColour);
  draw_set_alpha(oldAlpha);
  return w;
}

}  // namespace fw::game
