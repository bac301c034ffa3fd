/*
 * Runs two store links, a waving text and an older sign, which follow the view's x in every step.
 * The text link needs init_function first: it builds both text elements and measures the size that
 * step tests the pointer against and draw fits the plate to. step leaves its result in hover, from
 * which draw picks the wave. The sign tests its sprite's box directly.
 */
#include "game/ui/title/obj_button_website.hpp"

#include "engine/gfx/draw.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "game/core/language/localisation.hpp"
#include "game/core/language/obj_language.hpp"
#include "game/ui/title/obj_title_controller.hpp"
#include "game/ui/title/store_link.hpp"
#include "game/ui/title/title_pointer.hpp"

namespace fw::game {

namespace {

struct Wave {
  float size, frequency, speed;
};
// The wave's size is given in the text's own pixels: scaled with the text when drawn.
constexpr Wave kHoverWave{3, 7, 0.08f};
constexpr Wave kRestWave{2.5f, 5, 0.05f};
constexpr double kPlatePad = 4;  // room pixels of plate beside the text

// The box runs left from the position and is centred on it vertically, matching the text's right
// and middle alignment. A 40 by 8 text at (300, 100) spans x 260 to 300 and y 96 to 104.
bool pointerOn(const Instance& link, double w, double h, double px, double py) {
  return px >= link.x - w && px <= link.x && py >= link.y - h / 2 && py <= link.y + h / 2;
}

}  // namespace

// --- obj_button_website ----------------------------------------------------------------------

void obj_button_website::init_function() {
  TextStyle style;
  style.font = languageInForce() == "Japanese" ? "font_KosugiMaru" : "font_Alimama";
  style.colour = c_white;
  style.halign = HAlign::Right;
  style.valign = VAlign::Middle;
  style.scale = static_cast<float>(kTextScale);
  const std::string label = loc("obj_button_addWishlist");
  text = text_renderer().element("[rainbow][wave]" + label + "[/wave][/rainbow]", style);
  style.colour = 0x2a1d2b;
  shadow = text_renderer().element("[wave]" + label + "[/wave]", style);
  width = text ? text->width() : 0;
  height = text ? text->height() : 0;
}

void obj_button_website::create() {
  init_function();
  hover = false;
}

void obj_button_website::step() {
  x = title_view_x() + xstart;
  const obj_title_controller* c = title_controller();
  const bool on = c && c->activation;
  const RoomPoint p = title_cursor_room();
  hover = on && pointerOn(*this, width, height, p.x, p.y);
  // A tap is tested at its own position, apart from the hover. Without a controller, neither can
  // open the page.
  const auto tap = title_tap_room();
  const bool tapped = on && tap && pointerOn(*this, width, height, tap->x, tap->y);
  if ((hover && title_left_pressed()) || tapped) open_store_page();
}

void obj_button_website::draw() {
  if (!text) return;
  // A paper tag under the rainbow, and an ink shadow under every letter, keep all the hues
  // legible over the evening sky.
  if (const int plate = keptSprite<"spr_title_tag">(); plate >= 0)
    draw_sprite_stretched(plate, 0, x - width - kPlatePad, y - height / 2 - 2, width + 2 * kPlatePad, height + 4);
  const Wave w = hover ? kHoverWave : kRestWave;
  // The wave settings sit on the shared renderer, not on an element, so the closing reset keeps
  // them off other texts. A hovered wave is 3 * 0.25 = 0.75 room pixels in size.
  auto animate = [&w] {
    TextAnimation& a = text_renderer().animation();
    a.waveSize = w.size * static_cast<float>(kTextScale);
    a.waveFrequency = w.frequency;
    a.waveSpeed = w.speed;
  };
  if (shadow) {
    animate();
    draw_text_element(*shadow, x + kTextScale, y + kTextScale);
  }
  animate();
  draw_text_element(*text, x, y);
  text_renderer().resetAnimation();
}


// --- obj_button_website_old ----------------------------------------------------------------

obj_button_website_old::obj_button_website_old() {
  image_speed = 0;
  sprite_index = keptSprite<"spr_button_website_old">();
}

void obj_button_website_old::step() {
  x = title_view_x() + xstart;
  const SpriteMeta* m = assets().sprite(sprite_index);
  if (!m || !title_left_pressed()) return;
  const RoomPoint p = title_cursor_room();
  // Taking off the origin gives the sprite's corner, from which the box is measured; the + 1
  // reaches the last pixel's far edge. With x 100, origin 8 and box 0 to 15, the span is 92 to
  // 108.
  const double left = x - m->xorigin + m->bboxLeft, top = y - m->yorigin + m->bboxTop;
  if (p.x >= left && p.x <= x - m->xorigin + m->bboxRight + 1 && p.y >= top &&
      p.y <= y - m->yorigin + m->bboxBottom + 1)
    open_store_page();
}

void obj_button_website_old::draw() {
  draw_self();
  draw_set_font("font_Alimama");
  draw_set_colour(c_white);
  draw_set_halign(fa_center);
  draw_set_valign(fa_middle);
  draw_text_transformed(x, y, kLabel, 0.25, 0.25, 0);
  draw_set_halign(fa_left);
  draw_set_valign(fa_top);
}

}  // namespace fw::game
