/*
 * Turns pointer positions from interface space into room space by scaling them to view 0's camera
 * rectangle and adding its corner.
 */
#include "game/ui/title/title_pointer.hpp"

#include "engine/input/verbs.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/globals.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

namespace {

// The camera view 0 shows; the room's own rectangle when there is none.
Camera viewCamera() {
  Runtime* r = Runtime::currentPtr();
  if (!r) return Camera{};
  if (const Camera* c = r->camera(r->view(0).camera)) return *c;
  return Camera{0, 0, 320, 180, 0};
}

// The fallback keeps the division below away from zero while no interface size is set.
double guiW() { return coreGlobal._gui_W > 0 ? coreGlobal._gui_W : 1280; }
double guiH() { return coreGlobal._gui_H > 0 ? coreGlobal._gui_H : 720; }

}  // namespace

RoomPoint title_gui_to_room(double guiX, double guiY) {
  const Camera c = viewCamera();
  // With a 320-wide camera at x 100 and a 1280-wide interface, guiX 640 becomes 100 + 640 * 320 /
  // 1280 = 260.
  return {c.x + guiX * c.w / guiW(), c.y + guiY * c.h / guiH()};
}

RoomPoint title_cursor_room() { return title_gui_to_room(ui_cursor_x(), ui_cursor_y()); }

std::optional<RoomPoint> title_tap_room() {
  const input::Devices* d = input::Devices::currentPtr();
  if (!d) return std::nullopt;
  for (const input::TouchPoint& p : d->touches().points())
    if (p.down) return title_gui_to_room(p.x, p.y);
  return std::nullopt;
}

bool title_left_pressed() { return ui_left_pressed(); }

double title_view_x() { return viewCamera().x; }

}  // namespace fw::game
