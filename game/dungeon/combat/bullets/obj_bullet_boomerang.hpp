#pragma once
// The coconut jelly, thrown as a boomerang: it slows to a stop after ReturnTime, flies back
// along the same line up to its full speed and keeps it until it is BulletRange from where
// it was thrown. It passes through walls and through enemies (each hit shows an effect and
// pushes the enemy), spinning fastest when fast: max(1, |spd|) x 5 degrees a frame.
//
//   FireCD 0.5, BulletSpd max(3, scaled x 0.5), range 300, damage 3, diameter 15, push 1,
//   heat 0.2 / 0.002 / 0.02; its throw has no sound of its own (SfxShoot "" : silent).
#include "game/dungeon/combat/bullets/par_bullet.hpp"

namespace fw::game {

class obj_bullet_boomerang : public par_bullet {
  FW_OBJECT(obj_bullet_boomerang, par_bullet)
 public:
  obj_bullet_boomerang();
  FW_FIELD(double, ReturnTime, 0.5);  // seconds until it turns
  FW_FIELD(double, spd, 0);           // signed speed along the throw's heading; negative: coming back
  FW_FIELD(double, accSpd, 0);        // slow-down, pixels a frame unit a second

  void create() override;
  void step() override;
  void contact_event(Instance& victim) override;
  void get_speed() override;
  FireRoutine fireRoutine() const override { return FireRoutine::HoldToFire; }
  BulletKindValues kindValues() const override;

 protected:
  const char* kindSprite() const override { return "spr_bullet_coconutJelly"; }
};

}  // namespace fw::game
