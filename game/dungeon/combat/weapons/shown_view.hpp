#pragma once
// The rectangle of the room the screen shows, in room pixels: the view camera's own, else
// the one the camera object publishes (coreGlobal._cam_*).
//
// The rewards read this rather than the published globals: the camera object publishes only
// from its unpaused steps, so on the first frame of a room whose reward pauses the game at
// once the globals still hold the last room's rectangle, while the view camera already
// stands where the run controller placed it.
#include "engine/runtime/runtime.hpp"
#include "game/core/globals.hpp"

namespace fw::game {

struct ShownView {
  double x = 0, y = 0, w = 0, h = 0;
  // Interface pixels to a room pixel, across and down (4 for the 320 x 180 view).
  double guiPerPixelX() const { return w > 0 ? coreGlobal._gui_W / w : 4; }
  double guiPerPixelY() const { return h > 0 ? coreGlobal._gui_H / h : 4; }
};

inline ShownView shownView() {
  const CoreGlobals& c = coreGlobal;
  Runtime* r = Runtime::currentPtr();
  if (const Camera* cam = r && c.vorn_cam >= 0 ? r->camera(c.vorn_cam) : nullptr; cam && cam->w > 0 && cam->h > 0)
    return {cam->x, cam->y, cam->w, cam->h};
  return {c._cam_X, c._cam_Y, c._cam_W, c._cam_H};
}

}  // namespace fw::game
