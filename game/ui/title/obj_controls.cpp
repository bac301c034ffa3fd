#include "game/ui/title/obj_controls.hpp"

#include "engine/gfx/draw.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/named.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/localisation.hpp"

namespace fw::game {

namespace {
// Room pixels of plate around the text.
constexpr double kPadX = 6, kPadY = 4;
}  // namespace

void obj_controls::create() {
  depth = kDepth;
  help = false;
}

void obj_controls::step() { x = coreGlobal._cam_X + xstart; }

void obj_controls::draw() {
  if (!help) return;
  // Each placeholder of the text is a line break.
  const std::string text = loc("obj_button_help_text", {"\n", "\n", "\n"});
  draw_set_font(coreGlobal.Font);
  const double w = string_width(text) * kTextScale, h = string_height(text) * kTextScale;
  const Colour keepColour = draw_get_colour();
  const double keepAlpha = draw_get_alpha();
  // A dark, rounded plate keeps the text legible over the landscape.
  const int plate = keptSprite<"spr_title_plate">();
  const double x1 = x - w / 2 - kPadX, y1 = y - h / 2 - kPadY, x2 = x + w / 2 + kPadX, y2 = y + h / 2 + kPadY;
  if (plate >= 0) {
    draw_sprite_stretched_ext(plate, 0, x1, y1, x2 - x1, y2 - y1, c_white, 0.9);
  } else {
    draw_set_colour(0x2a1d2b);
    draw_set_alpha(0.8);
    draw_roundrect_ext(x1, y1, x2, y2, 3, 3, false);
  }
  draw_set_colour(c_white);
  draw_set_alpha(1);
  draw_set_halign(fa_center);
  draw_set_valign(fa_middle);
  draw_text_transformed(x, y, text, kTextScale, kTextScale, 0);
  draw_set_halign(fa_left);
  draw_set_valign(fa_top);
  draw_set_colour(keepColour);
  draw_set_alpha(keepAlpha);
}


}  // namespace fw::game
