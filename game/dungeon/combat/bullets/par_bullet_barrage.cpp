/*
 * Moves pattern bullets, ends them, and reports the shape of their volleys. Constructors set a
 * kind's values, create applies the run's bonuses on top, and kindValues copies the result into
 * the record the gun reads. launchPattern then gives a bullet its motion. Each kind's step runs
 * patternStep first and applies its own range or fade rule only on true, because false can mean
 * the bullet is already destroyed.
 */
#include "game/dungeon/combat/bullets/par_bullet_barrage.hpp"

#include <cmath>

#include "engine/collision/instance_collision.hpp"
#include "engine/collision/instance_shape.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/entity/par_entity.hpp"
#include "game/core/core_globals.hpp"
#include "game/dungeon/dungeon_globals.hpp"
#include "game/dungeon/world/props/par_destructibleWall.hpp"

namespace fw::game {

namespace {
constexpr double kDegToRad = 3.14159265358979323846 / 180;
}

void par_bullet_barrage::create() {
  par_bullet::create();
  curve = 0;
  speed_previous = speed;
  // Added to the constructor's count: a red bean's 1 with a strand bonus of 2 gives a fan of 3.
  number_of_bullets += dungeonGlobal.attributePromotion.bulletStrands;
  bullet_spread = dungeonGlobal.attributePromotion.bulletSpread;
}

void par_bullet_barrage::launchPattern(double dir, double spd, double acc, double crv, InstanceId from) {
  direction = dir;
  // Both are set so that neither keeps a value from before the launch; a resume from pause reads
  // speed_previous.
  speed = speed_previous = spd;
  accel = acc;
  curve = crv;
  parent = from;
}

bool par_bullet_barrage::patternStep() {
  if (coreGlobal.gamePause) {
    // The speed is saved only on the first paused frame; saving again later would store the zero
    // and leave the bullet stuck after the pause.
    if (!held_ && speed != 0) {
      speed_previous = speed;
      speed = 0;
    }
    held_ = true;
    return false;
  }
  if (held_) {
    speed = speed_previous;
    held_ = false;
  }
  // Per frame, as the pattern was drawn up: neither the turn nor the move is scaled.
  speed += accel;
  // The heading turns before the move, so the new angle already applies this frame; a curve of 2
  // closes a full circle in 180 frames.
  direction += curve;
  x += speed * std::cos(direction * kDegToRad);
  // Minus because y grows downward: heading 90 at speed 3 takes 3 off y.
  y -= speed * std::sin(direction * kDegToRad);
  Runtime& r = runtime();
  if (x < 0 || x > r.room_width() || y < 0 || y > r.room_height()) {
    instance_destroy();
    return false;
  }
  bool wall = bullet_tile_at(x, y);
  if (!wall)
    if (const int solid = bullet_solid_object(); solid >= 0) {
      // Tiles are tested at the bullet's origin only, solid pieces against its collision shape; a
      // piece without Collider lets it through.
      const InstanceId hit = instance_place(*this, x, y, solid);
      if (Instance* in = r.find(hit)) wall = colliderOf(*in);
      if (wall) props_hit_by_bullet(*this, bbox_left(*this), bbox_top(*this), bbox_right(*this), bbox_bottom(*this));
    }
  if (wall) {
    bullet_effect("spr_hitEffect", x, y, depth - 1);
    instance_destroy();
    return false;
  }
  return true;
}

void par_bullet_barrage::step() { patternStep(); }

void par_bullet_barrage::contact_event(Instance& victim) {
  // A bullet already ended by a wall or an earlier victim must not show a second effect.
  if (!alive()) return;
  bullet_effect("spr_hitEffect", x, y, victim.depth - 1);
  instance_destroy();
}

BulletKindValues par_bullet_barrage::kindValues() const {
  BulletKindValues v = par_bullet::kindValues();
  v.number_of_bullets = number_of_bullets;
  v.bullet_spread = bullet_spread;
  v.total_arrays = total_arrays;
  v.array_spread = array_spread;
  v.begin_spin_speed = begin_spin_speed;
  v.spin_change_rate = spin_change_rate;
  v.spin_reverse = spin_reverse;
  v.max_spin_speed = max_spin_speed;
  v.bullet_acceleration = bullet_acceleration;
  v.bullet_curve = bullet_curve;
  v.pitch = pitch;
  v.gain = gain;
  return v;
}

// --- red bean ----------------------------------------------------------------------------

obj_bullet_redbean::obj_bullet_redbean() {
  FireCD = 0.3;
  BulletSpd = 3;
  Damage = 1;
  Diameter = 7;
  BulletRange = 60;
  KnockbackSpd = 0.5;
  heatIncrement = 0.05;
  heatDescentSpd = 0.001;
  overheatingDescentSpd = 0.01;
  SfxShoot = "sfx_shoot_bubble";
  number_of_bullets = 1;
  total_arrays = 1;
  pitch = 2;
  gain = 1;
}

void obj_bullet_redbean::step() {
  if (!patternStep()) return;
  // Straight-line distance from the launch point, not path length: at 3 pixels a frame along
  // heading 0, frame 20 reaches 60 and survives, frame 21 ends it.
  if (std::hypot(x - xstart, y - ystart) > BulletRange) instance_destroy();
}

// --- sakura petal ------------------------------------------------------------------------

obj_bullet_sakuraPetal::obj_bullet_sakuraPetal() {
  FireCD = 0.3;
  BulletSpd = 1;
  Damage = 1;
  Diameter = 6;
  bullet_curve = 2;
  KnockbackSpd = 0.2;
  heatIncrement = 0.05;
  heatDescentSpd = 0.001;
  overheatingDescentSpd = 0.01;
  SfxShoot = "sfx_shoot_bubble";
  number_of_bullets = 1;
  total_arrays = 1;
  pitch = 0.2;
  gain = 0.5;
}

void obj_bullet_sakuraPetal::step() {
  if (!patternStep()) return;
  const double f = coreGlobal.Delta_time;
  const double sense = curve > 0 ? 1 : (curve < 0 ? -1 : 0);
  // Spin and fade scale with the frame factor, unlike the flight itself; with no curve the petal
  // does not spin.
  rotateAngle += 2.5 * sense * f;
  image_angle = direction + rotateAngle;
  if (!disappear) {
    durationTimer += f;
    if (durationTimer > Duration * 60) disappear = true;
  }
  // Not an else: the step that ends the flight also takes the first slice of alpha.
  if (disappear) {
    image_alpha -= 1 / disappearTime / 60 * f;
    // Thirty steps of 1/30 leave a float crumb above 0: within a millionth counts as gone.
    if (image_alpha <= 1e-6) instance_destroy();
  }
}

void obj_bullet_sakuraPetal::contact_event(Instance& victim) {
  if (!disappear) par_bullet_barrage::contact_event(victim);
}

}  // namespace fw::game
