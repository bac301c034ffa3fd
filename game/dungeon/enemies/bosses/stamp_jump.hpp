#pragma once
// The stamp's jump, the same in the live fight and the earlier one: a crouch (the squash
// springs back), a rise to the half-way point, a fall from there to the landing point, and
// the landing squash on body and shadow. The progress runs 0 -> 1 on the way up and back
// 1 -> 0 on the way down; the height over the ground eases out: quick off the floor, slow at
// the top.
#include <algorithm>
#include <cmath>

#include "game/core/fx/sprite_effect.hpp"

namespace fw::game::stamp_jump {

inline double lerp(double a, double b, double t) { return a + (b - a) * t; }

// Height over the ground at progress p of a jump `top` pixels high.
inline double height(double top, double p) { return top * (1 - std::pow(1 - p, 4)); }

// The crouch is over once both axes of the body's spring are back within 0.1 of 1.
inline bool crouchOver(const Sprite_Effect& body) {
  constexpr double kSettled = 0.1;
  return std::abs(body.x_scale - 1) <= kSettled && std::abs(body.y_scale - 1) <= kSettled;
}

// One step up and one step down, snapped onto the ends so a run of steps lands on them exactly.
inline double rise(double pos, double spd) {
  pos = std::min(1.0, pos + spd);
  return pos > 1 - 1e-9 ? 1 : pos;
}
inline double fall(double pos, double spd) {
  pos = std::max(0.0, pos - spd);
  return pos < 1e-9 ? 0 : pos;
}

// The squash body and shadow take before leaving the floor (springing back at twice the
// landing's frequency) and on landing.
inline void squashForTheJump(Sprite_Effect& body, Sprite_Effect& shadow) {
  body.stretch(1.5, 0.5, 1, 2);
  shadow.stretch(1.5, 0.5, 1, 2);
}
inline void squashOnLanding(Sprite_Effect& body, Sprite_Effect& shadow) {
  body.stretch(1.5, 0.5, 1, 1);
  shadow.stretch(1.5, 0.5, 1, 1);
}

}  // namespace fw::game::stamp_jump
