/*
 * Flies a bullet on one signed speed that falls steadily from BulletSpd to -BulletSpd, so the turn
 * needs no separate state. create() derives the deceleration, and each unpaused step() updates
 * spd, has get_speed() turn it into xSpd and ySpd, then moves and checks the range.
 */
#include "game/dungeon/combat/bullets/obj_bullet_boomerang.hpp"

#include <algorithm>
#include <cmath>

#include "engine/runtime/runtime.hpp"
#include "game/core/core_globals.hpp"

namespace fw::game {

namespace {
constexpr double kDegToRad = 3.14159265358979323846 / 180;
}

obj_bullet_boomerang::obj_bullet_boomerang() {
  FireCD = 0.5;
  BulletSpd = 3;
  BulletRange = 300;
  Damage = 3;
  Diameter = 15;
  KnockbackSpd = 1;
  heatIncrement = 0.2;
  heatDescentSpd = 0.002;
  overheatingDescentSpd = 0.02;
}

void obj_bullet_boomerang::create() {
  par_bullet::create();  // lengthened by the scaled speed, before the halving below
  BulletSpd = std::max(3.0, BulletSpd * 0.5);
  spd = BulletSpd;
  // With BulletSpd 3 and ReturnTime 0.5 this is 6, so step() takes off 0.1 per frame at Delta_time
  // 1: zero after 30 frames, -3 after 60.
  accSpd = BulletSpd / ReturnTime;
}

void obj_bullet_boomerang::get_speed() {
  xSpd = spd * std::cos(direction * kDegToRad);
  ySpd = -spd * std::sin(direction * kDegToRad);
}

void obj_bullet_boomerang::step() {
  if (coreGlobal.gamePause) return;
  image_angle += std::max(1.0, std::abs(spd)) * 5;  // per frame, not scaled
  spd = std::max(-BulletSpd, spd - accSpd / 60 * coreGlobal.Delta_time);
  get_speed();
  x += xSpd * coreGlobal.Delta_time;
  y += ySpd * coreGlobal.Delta_time;
  // Measured from the start point, not along the path, so the way back first shrinks the distance.
  if (std::hypot(x - xstart, y - ystart) > BulletRange) instance_destroy();
}

void obj_bullet_boomerang::contact_event(Instance& victim) {
  bullet_effect("spr_hitEffect", x, y, victim.depth - 1);
}

BulletKindValues obj_bullet_boomerang::kindValues() const {
  BulletKindValues v = par_bullet::kindValues();
  v.onLaserLayer = true;
  return v;
}

}  // namespace fw::game
