/*
 * Computes the frame's pulse as half a sine wave, from 0.25 up to 1 at position 0.5 and back.
 */
#include "game/minigames/stamping/stamp_rules.hpp"

#include <cmath>

namespace fw::game::stamping {

double frameAlpha(double pos) {
  const double p = pos - std::floor(pos);
  return 0.25 + 0.75 * std::sin(p * 3.14159265358979323846);
}

}  // namespace fw::game::stamping
