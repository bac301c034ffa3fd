/*
 * Answers whether a box edge meets a solid tile by sampling points on it, stopping at the first
 * solid one.
 */
#include "game/town/collision/tile_probes.hpp"

#include "engine/runtime/runtime.hpp"

namespace fw::game {

namespace {
// Without a current runtime, or with a negative layer id, every point counts as free.
bool solidAt(int tilemap, double px, double py) {
  Runtime* r = Runtime::currentPtr();
  return r && tilemap >= 0 && r->tilemap_get_at_pixel(tilemap, px, py) != 0;
}
}  // namespace

bool tilemap_get_at_h_line(double y, double x1, double x2, int tilemap) {
  return solidAt(tilemap, x1, y) || solidAt(tilemap, x2, y) || solidAt(tilemap, (x1 + x2) / 2, y);
}

bool tilemap_get_at_v_line(double x, double y1, double y2, int tilemap) {
  return solidAt(tilemap, x, y1) || solidAt(tilemap, x, y2) || solidAt(tilemap, x, (y1 + y2) / 2);
}

}  // namespace fw::game
