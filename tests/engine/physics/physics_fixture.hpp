#pragma once
// A small scene for the physics tests: the drink room's world settings and an open cup
// of three thick walls (left, right, bottom) standing still.
#include "engine/physics/world.hpp"

namespace fw::physics::testing {

inline WorldSettings drinkSettings() {
  WorldSettings s;
  s.liquid.radius = 3;
  s.liquid.density = 0.1f;
  s.liquid.gravityScale = 8;
  s.liquid.damping = 0.6f;
  return s;
}

// A cup centred at (cx, cy): inner width 2 * halfInner, walls 8 px thick, `height` tall.
inline BodyId addCup(World& w, Vec c, float halfInner = 30, float height = 60, BodyKind kind = BodyKind::Static) {
  BodyDef bd;
  bd.kind = kind;
  bd.position = c;
  BodyId cup = w.createBody(bd);
  w.addBox(cup, {-halfInner - 4, 0}, 4, height / 2);
  w.addBox(cup, {halfInner + 4, 0}, 4, height / 2);
  w.addBox(cup, {0, height / 2 + 4}, halfInner + 8, 4);
  return cup;
}

inline void run(World& w, int steps) {
  for (int i = 0; i < steps; ++i) w.stepFrame();
}

}  // namespace fw::physics::testing
