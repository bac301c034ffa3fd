#pragma once
// The parents of the enemies' bullets. Both hurt the player (par_hurtPlayer): the player's
// damage check finds them, takes their Damage and runs their contact_event, the hit hook,
// which leaves a spark (spr_hitEffect) one depth unit in front of the player and removes the
// bullet. A bullet that passes an invulnerable player is not hit, so it flies on.
//
//   par_bullet_enemy          moves itself (children: get_speed(moveSpd), then x, y by
//                             xSpd, ySpd x the frame factor)
//   par_bullet_barrage_enemy  fired by the pattern emitter and moved by the engine's speed
//                             along direction (not scaled by the frame factor); it keeps its
//                             speed through pauses (speed_previous)
//
// Removal, each unpaused step, in this order: outside the room, silently; on a tile of the
// "Collision" layer, or on a solid wall (par_solidWall) whose Collider is set, with a spark
// at its own depth - 1. removalChecks() answers whether the bullet is still there.
#include "engine/runtime/object.hpp"
#include "game/dungeon/world/run/damage.hpp"

namespace fw::game {

class par_bullet_enemy : public par_hurtPlayer {
  FW_OBJECT(par_bullet_enemy, par_hurtPlayer)
 public:
  FW_FIELD(InstanceId, parent);  // the shooter; none until it sets it
  FW_FIELD(double, direction, 0);
  FW_FIELD(double, moveSpd, 0);   // px a frame unit
  FW_FIELD(double, xSpd, 0);
  FW_FIELD(double, ySpd, 0);

  void step() override { stepBase(); }
  void contact_event(Instance& victim) override;
  // The shooter's set-up hook, called after it has set the bullet's fields.
  virtual void init_function() {}
  // xSpd, ySpd = speed along direction.
  void get_speed(double speed);

  // The parent's step: false while paused or once the bullet is gone.
  bool stepBase();
  bool removalChecks();
};

class par_bullet_barrage_enemy : public par_hurtPlayer {
  FW_OBJECT(par_bullet_barrage_enemy, par_hurtPlayer)
 public:
  FW_FIELD(InstanceId, parent);
  FW_FIELD(double, direction, 0);  // degrees; the engine moves it along this
  FW_FIELD(double, speed, 0);      // px a step
  FW_FIELD(double, speed_previous, 0);
  FW_FIELD(double, accel, 0);  // px a step, gained per frame unit
  FW_FIELD(double, curve, 0);  // degrees per frame unit
  // A pattern description the enemies do not read (they hand their patterns to the emitter).
  FW_FIELD(double, number_of_bullets, 0);
  FW_FIELD(double, bullet_spread, 0);
  FW_FIELD(double, total_arrays, 0);
  FW_FIELD(double, array_spread, 0);
  FW_FIELD(double, begin_spin_speed, 0);
  FW_FIELD(double, spin_change_rate, 0);
  FW_FIELD(bool, spin_reverse, false);
  FW_FIELD(double, max_spin_speed, 0);
  FW_FIELD(double, bullet_acceleration, 0);
  FW_FIELD(double, bullet_curve, 0);

  void create() override;
  void step() override { stepBase(); }
  void endStep() override;  // the engine's motion: speed px along direction
  void contact_event(Instance& victim) override;

  bool stepBase();
};

// The enemy bullets' spark (spr_hitEffect) at (x, y) and depth.
void enemyBulletSpark(double x, double y, double depth);

}  // namespace fw::game
