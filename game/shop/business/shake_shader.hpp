#pragma once
// The impatience shake of a waiting guest: its body drawn through shd_shake, which moves
// each row of pixels sideways by a noise value that scrolls with the running clock. Zero
// strength draws the body unchanged; the strength grows as patience runs out.
#include "engine/runtime/instance.hpp"

namespace fw::game {

struct ShakeStrength {
  double distortion = 0;
  double speed = 0;
};
// By the share of patience left: above 0.75 none; above 0.5 0.006; above 0.25 0.01; else 0.015.
ShakeStrength shakeFor(double patienceLeft);
// Draws the instance's own sprite and frame through the shake (plainly without graphics or
// at zero strength).
void drawShaken(Instance& in, double distortion, double speed);
// The shader's index, made on first use (the shop's controller makes it as the shop opens,
// before any guest draws); -4 when it cannot be built (no graphics).
int shakeShader();

}  // namespace fw::game
