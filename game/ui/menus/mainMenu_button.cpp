/*
 * Draws a button and reads its input in the same call, so a button reacts on the frames in which
 * Draw runs. Painting uses the page corner given to Draw, on the book's surface, while pointer
 * tests use x and y, the centre on the open book. Hovering writes the button's index into the
 * ButtonWindow, and Interact then acts on the button whose index stands there.
 */
#include "game/ui/menus/mainMenu_button.hpp"

#include "engine/gfx/draw.hpp"
#include "engine/input/verbs.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "game/core/audio/sfx.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/localisation.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

namespace {

// The member pointer lets the pressed, held and released tests share one null check; without
// current verbs each reads false.
bool verb(bool (input::Verbs::*test)(std::string_view) const, const char* name) {
  const input::Verbs* v = input::Verbs::currentPtr();
  return v && (v->*test)(name);
}

constexpr Colour kLabelInk = 0x2a1d2b;  // the palette's ink: the plates' printing

}  // namespace

mainMenu_button::mainMenu_button(double offsetX, double offsetY, int sprite, int index, std::function<void()> action,
                                 double pageLeft, double pageTop)
    : buttonX(offsetX), buttonY(offsetY), spr(sprite), button_index(index), func(std::move(action)) {
  // The size must be settled before the centre is worked out below; without the sprite's data the
  // fallback size stays.
  if (const SpriteMeta* m = assets().sprite(spr)) {
    width = m->width * kArtScale;
    height = m->height * kArtScale;
  }
  x = pageLeft + buttonX + width / 2;
  y = pageTop + buttonY + height / 2;
}

std::string mainMenu_button::labelKey() const {
  return button_index == 0 ? "hud_temporaryMenu_mainMenu" : "hud_temporaryMenu_exit";
}

bool mainMenu_button::inside(const WindowPointer& p) const {
  const double w = width / 2, h = height / 2;
  return point_in_rectangle(p.x, p.y, x - w, y - h, x + w, y + h);
}

bool mainMenu_button::button_pressed(const ButtonWindow& w) const {
  // The two ways differ: Interact needs this button selected, a click needs the pointer inside,
  // whatever is selected.
  return (verb(&input::Verbs::pressed, "Interact") && w.current_button == button_index) ||
         (w.pointer.pressed && inside(w.pointer));
}

bool mainMenu_button::button_pressing(const ButtonWindow& w) const {
  return (verb(&input::Verbs::held, "Interact") && w.current_button == button_index) ||
         (w.pointer.held && inside(w.pointer));
}

bool mainMenu_button::button_released(const ButtonWindow& w) const {
  return (verb(&input::Verbs::released, "Interact") && w.current_button == button_index) ||
         (w.pointer.released && inside(w.pointer));
}

bool mainMenu_button::choose_button(ButtonWindow& w) const {
  // With the pointer elsewhere the selection is left alone, so one made by keys stands.
  if (!inside(w.pointer)) return false;
  w.current_button = button_index;
  return true;
}

void mainMenu_button::Draw(ButtonWindow& w, double pLeft, double pUp, bool paint) {
  const double cx = pLeft + buttonX + width / 2, cy = pUp + buttonY + height / 2;
  int frame = 0;
  double labelDy = -4;
  if (activation) {
    // Hover selection comes first, so a button newly under the pointer shows as selected, and
    // answers Interact, in this same frame.
    choose_button(w);
    if (button_pressing(w)) {
      frame = 2;
      labelDy = 4;
    } else if (w.current_button == button_index) {
      frame = 1;
    }
  }
  if (!paint) {
    // nothing to paint on
  } else if (spr >= 0 && assets().sprite(spr)) {
    draw_sprite_ext(spr, frame, cx, cy, kArtScale, kArtScale, 0, c_white, 1);
  } else {
    // Without the art: a rounded cream plate, yellow when selected.
    draw_set_colour(frame == 1 ? 0x66d8ff : 0xc4dff1);
    draw_roundrect(cx - width / 2, cy - height / 2, cx + width / 2, cy + height / 2, false);
  }
  if (paint) drawLabel(cx, cy + labelDy);

  // The looks above need just the button's own activation; firing also needs the book's, so a
  // click while the book is still moving does nothing.
  if (w.activation && activation && func && button_pressed(w)) {
    func();
    play_sfx(keptSound<"sfx_UI_select">());
  }
}

void mainMenu_button::drawLabel(double cx, double cy) const {
  draw_set_font(coreGlobal.Font);
  draw_set_colour(kLabelInk);
  draw_set_alpha(1);
  draw_set_halign(fa_center);
  draw_set_valign(fa_middle);
  draw_text_transformed(cx, cy, loc(labelKey()), kLabelScale, kLabelScale, 0);
  // Alignment and colour go back to left, top and white so that later drawing does not inherit the
  // label's settings.
  draw_set_halign(fa_left);
  draw_set_valign(fa_top);
  draw_set_colour(c_white);
}

}  // namespace fw::game
