/*
 * Picks a sheet row from a facing and plays its frames, with the frame counter kept by the caller.
 */
#include "game/town/player/update_sprite.hpp"

#include <cmath>

#include "engine/runtime/assets.hpp"
#include "game/core/globals.hpp"

namespace fw::game {

int facingRow(double direction) {
  if (!std::isfinite(direction)) return 0;
  double q = std::fmod(direction, 360.0) / 90.0;
  // fmod keeps the sign: -90 gives -1, which becomes 3, the down row.
  if (q < 0) q += 4;
  double row = std::floor(q);
  const double part = q - row;
  // Halves go to the even row: right (0) or left (2).
  if (part > 0.5 || (part == 0.5 && static_cast<int>(row) % 2 == 1)) row += 1;
  // 350 degrees gives q 3.89, rounds up to 4 and wraps to row 0.
  return static_cast<int>(row) % 4;
}

int rowLength(int sprite) {
  const SpriteMeta* m = assets().sprite(sprite);
  return m ? m->frames / 4 : 0;
}

bool update_sprite(Instance& in, double direction, double& localImage) {
  const SpriteMeta* m = assets().sprite(in.sprite_index);
  const int length = m ? m->frames / 4 : 0;
  if (length <= 0) {
    in.image_index = 0;
    return false;
  }
  in.image_index = localImage + facingRow(direction) * length;
  localImage += m->fps / 60.0 * coreGlobal.Delta_time;
  if (localImage >= length) {
    // The overshoot is dropped: toolsStep tells a wrap by the counter being exactly 0.
    localImage = 0;
    return true;
  }
  return false;
}

}  // namespace fw::game
