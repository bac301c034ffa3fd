/*
 * Finds the ramp under a mover's next horizontal position and splits its horizontal speed into a
 * part along the screen's x and a part along y, using the angle from the ramp's two sides.
 */
#include "game/town/collision/par_ramp.hpp"

#include <cmath>
#include <numbers>

#include "engine/collision/instance_collision.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/runtime.hpp"

namespace fw::game {

void par_ramp::create() {
  image_speed = 0;
  if (sprite_index < 0 && *rampSprite()) sprite_index = assets().find(AssetKind::Sprite, rampSprite());
}

double par_ramp::slope() const {
  if (adjacent_side == 0 && opposite_side == 0) return 0;
  return std::atan2(opposite_side, adjacent_side) * 180.0 / std::numbers::pi;
}

double applyRamp(const Instance& mover, double& hSpeed, double& vSpeed, double f) {
  Runtime& r = mover.runtime();
  if (!r.exists<par_ramp>()) return 0;
  const InstanceId at = collision_point(mover.x + hSpeed * f, mover.y, par_ramp::objectIndex(), true, &mover);
  const auto* ramp = r.get<par_ramp>(at);
  if (!ramp) return 0;
  const double s = ramp->slope() * std::numbers::pi / 180.0;
  // Needs the flat-ground hSpeed, so it comes before hSpeed is shortened: 2 on a 45 degree ramp
  // toward "right" gives -1.41 here and 1.41 there.
  const double ramp_v = (ramp->toward == "left" ? 1.0 : -1.0) * std::sin(s) * hSpeed;
  hSpeed = std::cos(s) * hSpeed;
  vSpeed += ramp_v;
  return ramp_v;
}

}  // namespace fw::game
