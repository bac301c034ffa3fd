/*
 * Moves and draws the interface pointer. Each begin step copies the position out, lets stepPointer
 * move it by the source in use and writes it back, and the interface draw shows the sprite there.
 * create hides the system pointer and cleanUp restores it, so the two have to stay paired.
 */
#include "game/ui/input/obj_cursor.hpp"

#include <algorithm>
#include <cmath>
#include "engine/runtime/named.hpp"

namespace fw::game {

namespace {
constexpr double kDepth = -120000;  // above the HUD (-70000) and every menu
}

void stepPointer(double& x, double& y, const input::Verbs& verbs, const PointerStep& p) {
  std::vector<input::Source> inUse = verbs.sourcesInUse();
  if (!inUse.empty()) {
    // Only the first source in the list decides.
    switch (inUse.front()) {
      case input::Source::Keyboard:
      case input::Source::Mouse:
        x = verbs.devices().mouse().guiX();
        y = verbs.devices().mouse().guiY();
        break;
      case input::Source::Gamepad: {
        // Held verbs count 0 or 1, whatever the stick's strength.
        int h = int(verbs.held("Right_Cursor")) - int(verbs.held("Left_Cursor"));
        int v = int(verbs.held("Down_Cursor")) - int(verbs.held("Up_Cursor"));
        // Opposite verbs held together cancel to 0; without this test len could be 0 and the
        // division would fail.
        if (h != 0 || v != 0) {
          // With speed 8 and delta 1, right and down together give len 1.414 and 5.66 on each
          // axis, which is 8 along the diagonal.
          double len = std::hypot(h, v);
          x += p.speed * p.delta * h / len;
          y += p.speed * p.delta * v / len;
        }
        break;
      }
      case input::Source::Touch:
        break;  // taps do not move the pointer
    }
  }
  // Runs for every source, so a mouse position outside the interface is pulled back as well.
  x = std::clamp(x, 0.0, p.guiW);
  y = std::clamp(y, 0.0, p.guiH);
}

void obj_cursor::create() {
  depth = kDepth;
  image_speed = 0;
  image_xscale = image_yscale = 4;  // pixel art at interface scale
  if (sprite_index < 0) sprite_index = keptSprite<"spr_cursor">();
  if (auto* d = input::Devices::currentPtr()) d->os().setSystemCursor(input::SystemCursor::Hidden);
}

void obj_cursor::beginStep() {
  input::Verbs* verbs = input::Verbs::currentPtr();
  if (verbs == nullptr) return;
  PointerStep p;
  p.speed = speed;
  p.delta = runtime().deltaFactor();
  p.guiW = verbs->devices().mouse().guiW();
  p.guiH = verbs->devices().mouse().guiH();
  double px = x, py = y;
  stepPointer(px, py, *verbs, p);
  x = px;
  y = py;
}

void obj_cursor::drawGui() {
  if (sprite_index < 0) return;
  image_index = 0;
  image_blend = 16777215;
  image_alpha = 1;
  draw_self();
}

void obj_cursor::cleanUp() {
  if (auto* d = input::Devices::currentPtr()) d->os().setSystemCursor(input::SystemCursor::Default);
}


}  // namespace fw::game
