/*
 * Runs a window button in one immediate pass: Draw reads the pointer and the "Interact" verb,
 * updates the window's selection and activation, picks the look and finally fires the action.
 * ButtonWindow holds references, so a button drawn later in the same frame sees what an earlier
 * one changed. The window picks the pointer source by filling in ButtonWindow::pointer from one of
 * the two functions here.
 */
#include "game/ui/widgets/button_record.hpp"

#include "engine/gfx/draw.hpp"
#include "engine/input/devices.hpp"
#include "engine/input/verbs.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "game/core/audio/sfx.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/localisation.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

namespace {

// Taking the member function as a parameter lets one null check serve pressed, held and released;
// without a verb layer the answer is false.
bool verb(bool (input::Verbs::*test)(std::string_view) const, const char* name) {
  const input::Verbs* v = input::Verbs::currentPtr();
  return v && (v->*test)(name);
}

}  // namespace

WindowPointer device_pointer() {
  WindowPointer p;
  const input::Devices* d = input::Devices::currentPtr();
  if (!d) return p;
  const auto& touches = d->touches().points();
  // While the touch list has an entry the mouse is ignored completely, even on the frame the
  // finger lifts, if that point is still listed.
  if (!touches.empty()) {
    const input::TouchPoint& t = touches.front();
    return {t.x, t.y, t.down, t.held, t.up};
  }
  const input::Mouse& m = d->mouse();
  return {m.guiX(), m.guiY(), m.pressed(input::mouse::Left), m.held(input::mouse::Left),
          m.released(input::mouse::Left)};
}

WindowPointer cursor_pointer() {
  return {ui_cursor_x(), ui_cursor_y(), ui_left_pressed(), ui_left_held(), ui_left_released()};
}

std::string button::labelKey() const {
  switch (button_index) {
    case 0:
      return "hud_temporaryMenu_continue";
    case 1:
      return "hud_temporaryMenu_mainMenu";
    default:
      return "hud_temporaryMenu_exit";
  }
}

double button::width() const {
  const SpriteMeta* m = assets().sprite(spr);
  return m ? m->width * kArtScale : kFallbackW;
}

double button::height() const {
  const SpriteMeta* m = assets().sprite(spr);
  return m ? m->height * kArtScale : kFallbackH;
}

// A 224 by 56 button centred on (400, 300) covers x 288 to 512 and y 272 to 328.
bool button::inside(const WindowPointer& p) const {
  const double w = width() / 2, h = height() / 2;
  return point_in_rectangle(p.x, p.y, x - w, y - h, x + w, y + h);
}

bool button::button_pressed(const ButtonWindow& w) const {
  // The verb counts for the selected button only, while a click counts wherever the selection is.
  return (style.interactPresses && verb(&input::Verbs::pressed, "Interact") && w.current_button == button_index) ||
         (w.pointer.pressed && inside(w.pointer));
}

bool button::button_pressing(const ButtonWindow& w) const {
  return (style.interactPresses && verb(&input::Verbs::held, "Interact") && w.current_button == button_index) ||
         (w.pointer.held && inside(w.pointer));
}

bool button::button_released(const ButtonWindow& w) const {
  return (verb(&input::Verbs::released, "Interact") && w.current_button == button_index) ||
         (w.pointer.released && inside(w.pointer));
}

bool button::choose_button(ButtonWindow& w) const {
  // A pointer outside leaves the selection alone, so the last button chosen stays selected after
  // the pointer moves away.
  if (!inside(w.pointer)) return false;
  w.current_button = button_index;
  return true;
}

void button::Draw(ButtonWindow& w) {
  if (!Visible) return;
  // Tested before activation is read, so the frame of the release already shows the inactive look.
  // Draw never clears pressed, so the release may come many frames after the press.
  if (style.releaseRule && pressed && button_released(w)) w.activation = false;
  if (w.activation) {
    // Selecting first lets the look below reflect this frame's pointer position.
    choose_button(w);
    if (button_pressing(w))
      drawLook(2, true);
    else
      drawLook(w.current_button == button_index ? 1 : 0, false);
  } else {
    drawLook(0, false);
  }
  // The button's own flag decides a press, not the window's (a window may keep one button
  // live while it shows the others inactive).
  if (activation && func && button_pressed(w)) {
    // Reached only when func is set, so a button without an action never becomes pressed here and
    // its release does not switch the window off.
    pressed = true;
    func();
    play_sfx(keptSound<"sfx_UI_select">());
  }
}

void button::drawLook(int frame, bool pressedLook) const {
  // The label offset is measured from y, not from the lowered frame. With y = 300 and the default
  // style the label sits at 304 when pressed and 296 otherwise.
  const double frameY = pressedLook ? y + style.pressedFrameDy : y;
  const double labelDy = pressedLook ? style.pressedLabelDy : style.labelDy;
  if (spr >= 0 && assets().sprite(spr)) {
    draw_sprite_ext(spr, frame, x, frameY, kArtScale, kArtScale, 0, c_white, 1);
  } else {
    // Without the art: a rounded cream plate, yellow when selected.
    draw_set_colour(frame == 1 ? 0x66d8ff : 0xc4dff1);
    draw_roundrect(x - kFallbackW / 2, y - kFallbackH / 2, x + kFallbackW / 2, y + kFallbackH / 2, false);
  }
  draw_set_font(style.font.empty() ? coreGlobal.Font : style.font);
  draw_set_colour(style.colour);
  draw_set_alpha(1);
  draw_set_halign(fa_center);
  draw_set_valign(fa_middle);
  draw_text_transformed(x, y + labelDy, label.empty() ? loc(labelKey()) : label, style.scale, style.scale, 0);
  // Alignment and colour are shared drawing state, so they go back to left, top and white for
  // whatever draws next; the font stays as set above.
  draw_set_halign(fa_left);
  draw_set_valign(fa_top);
  draw_set_colour(c_white);
}

}  // namespace fw::game
