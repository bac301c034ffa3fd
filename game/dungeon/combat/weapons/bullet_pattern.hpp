#pragma once
// The bullet-pattern emitter: fans of bullets spread over an angle, several fans side by
// side, the whole pattern turning with a spin that can speed up, slow down and swing back,
// volleys at a fixed cadence, each bullet placed on an ellipse around an offset point.
//
// The functions keep no state of their own: the pattern is a record the shooter holds
// (one pattern per shooter), and init restarts it so the next step is a volley.
//
//   vosp_pattern_init        the pattern's shape, spin, cadence and ellipse
//   vosp_bullet_init         what is emitted and its starting motion
//   vosp_bullet_sound        the shot sound (none: volleys are silent)
//   vosp_pattern_step        the player's form: one step, heat once per volley
//   vosp_pattern_step_enemy  the enemies' form: damage handed in, cadence and spin sped up
//                            by the shooter's speed buffs, no heat
//
// One step: a volley when the cadence counter is exactly 0 (fans outer, bullets inner, at
// base angle + bullet gap x i + fan gap x j + start angle; the point on the ellipse has y
// minus the sine, as screen y grows downward); then the spin (angle by spin, spin by its
// change, the change reversed once spin is past the bound, never clamped); then the
// cadence (counter by the frame factor, back to 0 at the fire rate). Bullets of a fan lie
// spread / max(1, n - 1) apart; fans array spread / fans / max(1, fans - 1) apart.
#include <string>

#include "engine/runtime/instance.hpp"
#include "game/dungeon/combat/weapons/gun_heat.hpp"

namespace fw::game {

// What an emitted bullet takes from the emitter: its heading (also its image angle), its
// speed (kept as the speed to take back after a pause too), the speed added each step, the
// heading added each step and the shooter. A bullet kind that a pattern can emit derives
// from it beside its Instance base; the motion itself is the bullet's own.
class PatternMotion {
 public:
  virtual ~PatternMotion() = default;
  virtual void launchPattern(double direction, double speed, double accel, double curve, InstanceId parent) = 0;
};

struct VospPattern {
  double bullets = 1;       // per fan
  double spread = 0;        // first to last bullet of a fan, degrees
  double start_angle = 0;   // first bullet of the first fan before spin (callers may rewrite it)
  double total_arrays = 1;  // fans
  double array_spread = 0;  // the argument / total_arrays
  double spin = 0;          // degrees a frame unit added to base_angle
  double spin_mod = 0;      // degrees a frame unit added to spin
  bool spin_reverse = false;
  double max_spin_spd = 0;
  double fire_rate = 0;  // frame units a volley cycle
  double object_width = 0, object_height = 0;  // radii of the emission ellipse, pixels
  double x_offset = 0, y_offset = 0;           // its centre from the shooter (callers may rewrite)
  double base_angle = 0;                       // the spin so far
  double shoot = 0;                            // cadence counter; a volley leaves at exactly 0
  int bullet_object = -4;
  double bullet_speed = 0, bullet_accel = 0, bullet_curve = 0;
  bool bullet_has_sound = false;  // false: silent
  int bullet_shoot_sound = -4;    // the sound's index (-4 when it is not loaded)
  double bullet_sound_pitch = 1, bullet_sound_gain = 1;
  // Working values of the last step.
  double b_ang = 0, a_ang = 0, bb = 1, aa = 1, xx = 0, yy = 0;
  InstanceId bullet;  // the last bullet emitted
};

void vosp_pattern_init(VospPattern& p, double bullets, double spread, double start_angle, double total_arrays,
                       double array_spread, double spin, double spin_mod, bool spin_reverse, double max_spin_spd,
                       double fire_rate, double object_width, double object_height, double x_offset,
                       double y_offset);
void vosp_bullet_init(VospPattern& p, int object, double speed, double accel, double curve);
// The volley's sound by its kept index; `named` false makes it silent.
void vosp_bullet_sound(VospPattern& p, bool named, int sound, double pitch = 1, double gain = 1);

// The player's form. Each bullet takes the shooter's Damage when the shooter declares one;
// the volley heats `heat` once unless it is overheated.
void vosp_pattern_step(Instance& shooter, VospPattern& p, HeatGauge& heat);
// The enemies' form: every bullet's Damage is `damage`; `globalAcceleration` is the
// shooter's summed speed buffs (0 without), which speed spin and cadence by 1 + it.
void vosp_pattern_step_enemy(Instance& shooter, VospPattern& p, double damage, double globalAcceleration = 0);

}  // namespace fw::game
