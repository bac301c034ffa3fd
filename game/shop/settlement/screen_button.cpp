/*
 * Measures, hit-tests, presses and draws one button picture. Everything about the cursor goes
 * through drawnBox, so the hover look and the mouse press use the same area. Draw ties it together
 * once a frame: update callback, then press, then picture.
 */
#include "game/shop/settlement/screen_button.hpp"

#include "engine/gfx/draw.hpp"
#include "engine/input/verbs.hpp"
#include "engine/runtime/assets.hpp"
#include "game/core/audio/sfx.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

double screen_button::width() const {
  const SpriteMeta* m = assets().sprite(spr);
  return m ? m->width * kArtScale : 0;
}

double screen_button::height() const {
  const SpriteMeta* m = assets().sprite(spr);
  return m ? m->height * kArtScale : 0;
}

screen_button::Box screen_button::drawnBox() const {
  const SpriteMeta* m = assets().sprite(spr);
  if (!m) return {x, y, x, y};
  // The right and bottom box edges name the last painted pixel, hence the + 1. With x 100, origin
  // 0 and a box from 2 to 9, the part spans 108 to 140, eight art pixels at scale 4.
  return {x + (m->bboxLeft - m->xorigin) * kArtScale, y + (m->bboxTop - m->yorigin) * kArtScale,
          x + (m->bboxRight + 1 - m->xorigin) * kArtScale, y + (m->bboxBottom + 1 - m->yorigin) * kArtScale};
}

bool screen_button::hovered() const {
  const Box b = drawnBox();
  if (b.right <= b.left || b.bottom <= b.top) return false;
  return point_in_rectangle(ui_cursor_x(), ui_cursor_y(), b.left, b.top, b.right - 1, b.bottom - 1);
}

bool screen_button::button_pressed() const {
  if (ui_input_blocked()) return false;
  const input::Verbs* v = input::Verbs::currentPtr();
  if (v && v->pressed("Interact")) return true;
  return ui_left_pressed() && hovered();
}

bool screen_button::choose_button(int& current) const {
  // Leaves current untouched on a miss, so a caller can ask several buttons in turn and keep the
  // last hit.
  if (!hovered()) return false;
  current = button_index;
  return true;
}

int screen_button::frame() const {
  if (!activation) return 2;
  return hovered() ? 1 : 0;
}

bool screen_button::Draw() {
  // Runs before the press is taken, so a move or a change of activation made here counts in this
  // same frame.
  if (updateFunc) updateFunc();
  bool fired = false;
  // An active button without func takes no press, plays no sound and makes Draw answer false.
  if (activation && func && button_pressed()) {
    func();
    play_sfx(keptSound<"sfx_UI_select">());
    fired = true;
  }
  if (sprite_exists(spr)) draw_sprite_ext(spr, frame(), x, y, kArtScale, kArtScale, 0, c_white, 1);
  return fired;
}

}  // namespace fw::game
