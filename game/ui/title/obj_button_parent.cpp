/*
 * Gives a title button its hit test, selection, press and drawing. The selection is not stored in
 * the button: the title controller's select_index is compared with button_index, so at most one
 * index is selected at a time. Each step the button follows the view, then lets the cursor or a
 * tap select and press it, provided the controller takes input and the button is clickable.
 */
#include "game/ui/title/obj_button_parent.hpp"

#include "engine/gfx/draw.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "game/core/audio/sfx.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/localisation.hpp"
#include "game/ui/title/obj_title_controller.hpp"
#include "game/ui/title/title_pointer.hpp"

namespace fw::game {

namespace {
// The plate a title button is hit on when the sprite set has none (tests, a broken
// manifest): the size and origin of the title button art.
constexpr double kPlateW = 46, kPlateH = 15, kPlateOriginX = 23, kPlateOriginY = 5;
}  // namespace

obj_button_parent::obj_button_parent() {
  // The frame stands for the button's look and is picked in draw(), so the sprite must not animate
  // by itself.
  image_speed = 0;
  sprite_index = keptSprite<"spr_title_button">();
}

obj_button_parent::Look obj_button_parent::look() const {
  // Selection is tested first, so a selected button looks selected even when it is not clickable.
  if (selected()) return Look::Selected;
  return clickable ? Look::Normal : Look::Disabled;
}

bool obj_button_parent::selected() const {
  const obj_title_controller* c = title_controller();
  return c && c->select_index == button_index;
}

bool obj_button_parent::contains(double px, double py) const {
  // Without a sprite the plate serves: a button at (100, 50) is hit from x 77 to 123 and y 45 to
  // 60, edges included.
  double left = x - kPlateOriginX, top = y - kPlateOriginY;
  double right = left + kPlateW, bottom = top + kPlateH;
  if (const SpriteMeta* m = assets().sprite(sprite_index)) {
    left = x - m->xorigin + m->bboxLeft;
    top = y - m->yorigin + m->bboxTop;
    right = x - m->xorigin + m->bboxRight + 1;  // the box's last pixel column is inside
    bottom = y - m->yorigin + m->bboxBottom + 1;
  }
  return px >= left && px <= right && py >= top && py <= bottom;
}

void obj_button_parent::press() {
  // Measured from ystart rather than the current y, so pressing again before the alarm does not
  // sink the button further.
  y = ystart + kPressDepth;
  alarm[0] = kPressedFrames;
  if (click_function) click_function();
  play_sfx(keptSound<"sfx_UI_select">());
}

// --- events ------------------------------------------------------------------------------

void obj_button_parent::create() {
  if (obj_title_controller* c = title_controller()) c->registerButton(button_index, id());
  clickable = true;
  // Cleared at creation, so the action has to be assigned afterwards; press() skips it while it is
  // empty.
  click_function = nullptr;
}

void obj_button_parent::step() {
  // xstart acts as an offset from the view's left edge, which keeps the button in place on screen
  // as the view moves sideways.
  x = title_view_x() + xstart;
  obj_title_controller* c = title_controller();
  if (c && c->takesInput() && clickable) pointerStep(*c);
}

void obj_button_parent::pointerStep(obj_title_controller& controller) {
  const RoomPoint p = title_cursor_room();
  if (contains(p.x, p.y)) {
    // Hovering moves the selection here, and nothing in this class clears it when the pointer
    // leaves.
    controller.select_index = button_index;
    if (title_left_pressed()) {
      press();
      // Leaving here keeps a tap in the same step from pressing the button a second time.
      return;
    }
  }
  // A tap is a hover and a press at once.
  if (auto tap = title_tap_room(); tap && contains(tap->x, tap->y)) {
    controller.select_index = button_index;
    press();
  }
}

void obj_button_parent::alarmEvent(int n) {
  if (n == 0) y = ystart;
}

void obj_button_parent::draw() {
  const Look l = look();
  // The plate is dimmed when selected as well as when disabled, while the label below is dimmed
  // only when disabled.
  const double spriteAlpha = l == Look::Normal ? 1.0 : kDimAlpha;
  if (sprite_index >= 0) {
    // The pressed frame wins over the selected one, since a press by pointer also selects the
    // button.
    const int frame = pressedLook() ? 2 : l == Look::Selected ? 1 : 0;
    draw_sprite_ext(sprite_index, frame, x, y, 1, 1, 0, c_white, spriteAlpha);
  }
  drawLabel(l == Look::Disabled ? kDimAlpha : 1.0);
}

void obj_button_parent::drawLabel(double alpha) {
  const double keepAlpha = draw_get_alpha();
  draw_set_font(coreGlobal.Font);
  draw_set_colour(c_white);
  draw_set_alpha(alpha);
  draw_set_halign(fa_center);
  draw_set_valign(fa_top);
  draw_text_transformed(x, y, loc(button_text), kLabelScale, kLabelScale, 0);
  draw_set_halign(fa_left);
  draw_set_alpha(keepAlpha);
}


}  // namespace fw::game
