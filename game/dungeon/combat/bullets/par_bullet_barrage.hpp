#pragma once
// Pattern bullets: kinds the gun emits in volleys through the bullet-pattern emitter
// instead of one by one (the red bean and the sakura petal).
//
//   creation   after the base's scaling: one frame, no curve until the emitter gives one;
//              the strand bonus adds bullets to the fan and the spread bonus replaces the
//              fan's width (on the instance the gun reads, that is the volley's shape)
//   step       frozen while paused (the speed kept and taken back after); otherwise the
//              speed grows by accel and the heading by curve, per frame (not scaled by the
//              frame factor), and the bullet moves by its speed; off the room it ends
//              silently, on a wall tile or a solid piece with Collider it ends with a hit
//              effect
//   contact    a hit effect in front of the enemy, and the bullet ends
//
//   kind           FireCD  speed  damage  diameter  range  curve  push  heat
//   red bean       0.3     3      1       7         60     0      0.5   0.05 / 0.001 / 0.01
//   sakura petal   0.3     1      1       6         -      2      0.2   0.05 / 0.001 / 0.01
// The petal flies 1 second, then fades over 0.5 seconds spinning in the sense of its bend;
// a fading petal still hurts but passes through. Its speed ignores the speed bonus.
#include "game/dungeon/combat/bullets/par_bullet.hpp"
#include "game/dungeon/combat/weapons/bullet_pattern.hpp"

namespace fw::game {

class par_bullet_barrage : public par_bullet, public PatternMotion {
  FW_OBJECT(par_bullet_barrage, par_bullet)
 public:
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
  FW_FIELD(double, pitch, 1);  // the shot sound's pitch and gain factors
  FW_FIELD(double, gain, 1);
  FW_FIELD(double, speed, 0);  // pixels a frame
  FW_FIELD(double, speed_previous, 0);
  FW_FIELD(double, accel, 0);
  FW_FIELD(double, curve, 0);  // degrees a frame
  FW_FIELD(InstanceId, parent, kNoInstance);

  void create() override;
  void step() override;
  void contact_event(Instance& victim) override;
  FireRoutine fireRoutine() const override { return FireRoutine::Pattern; }
  BulletKindValues kindValues() const override;
  void launchPattern(double direction, double speed, double accel, double curve, InstanceId parent) override;

 protected:
  // The shared step; false when the bullet ended or the game is paused.
  bool patternStep();

 private:
  bool held_ = false;  // frozen by a pause
};

class obj_bullet_redbean : public par_bullet_barrage {
  FW_OBJECT(obj_bullet_redbean, par_bullet_barrage)
 public:
  obj_bullet_redbean();
  void step() override;

 protected:
  const char* kindSprite() const override { return "spr_bullet_redbean"; }
};

class obj_bullet_sakuraPetal : public par_bullet_barrage {
  FW_OBJECT(obj_bullet_sakuraPetal, par_bullet_barrage)
 public:
  obj_bullet_sakuraPetal();
  FW_FIELD(double, Duration, 1);  // seconds of flight before fading
  FW_FIELD(double, durationTimer, 0);
  FW_FIELD(bool, disappear, false);
  FW_FIELD(double, disappearTime, 0.5);  // seconds of fading
  FW_FIELD(double, rotateAngle, 0);
  void step() override;
  void contact_event(Instance& victim) override;

 protected:
  const char* kindSprite() const override { return "spr_bullet_sakuraPetal"; }
  bool speedScales() const override { return false; }
};

}  // namespace fw::game
