/*
 * Turns a VospPattern record into bullets. The init functions fill the record; both step forms
 * then run one sequence on it: gaps derives the angles between bullets and fans, volley creates
 * the bullets when the counter stands at 0, and spinAndCadence moves the angle and the counter on
 * for the next step. The forms differ in where the damage comes from, how fast time runs and
 * whether a heat gauge is charged.
 */
#include "game/dungeon/combat/weapons/bullet_pattern.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/audio/mixer.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/audio/sound_system.hpp"
#include "game/core/core_globals.hpp"
#include "game/dungeon/world/run/damage.hpp"
#include "game/dungeon/world/run/dungeon_sounds.hpp"

namespace fw::game {

namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180;

// The volley's sound: the voice already playing is cut so a volley sounds as one shot.
void playVolleySound(const VospPattern& p) {
  if (!p.bullet_has_sound) return;
  if (audio::Mixer* m = mixer(); m && p.bullet_shoot_sound >= 0 && m->isPlaying(p.bullet_shoot_sound)) m->stopSound(p.bullet_shoot_sound);
  audio_play_randomPitch(p.bullet_shoot_sound, 0.7 * p.bullet_sound_pitch, 1.3 * p.bullet_sound_pitch,
                         p.bullet_sound_gain);
}

void volley(Instance& shooter, VospPattern& p, std::optional<double> damage) {
  Runtime& r = shooter.runtime();
  for (int j = 0; j < static_cast<int>(p.total_arrays); ++j) {
    for (int i = 0; i < static_cast<int>(p.bullets); ++i) {
      // With 3 bullets, spread 30, start angle -15 and no spin, gaps gives b_ang = 30 / 2 = 15, so
      // the headings are -15, 0 and 15.
      const double theta = p.base_angle + p.b_ang * i + p.a_ang * j + p.start_angle;
      p.xx = shooter.x + p.x_offset + p.object_width * std::cos(theta * kDegToRad);
      p.yy = shooter.y + p.y_offset - p.object_height * std::sin(theta * kDegToRad);
      p.bullet = r.instance_create_depth(p.xx, p.yy, 0, p.bullet_object);
      Instance* b = r.find(p.bullet);
      if (!b) continue;
      b->image_angle = theta;
      if (auto* m = dynamic_cast<PatternMotion*>(b))
        m->launchPattern(theta, p.bullet_speed, p.bullet_accel, p.bullet_curve, shooter.id());
      // Without a damage value the bullet keeps the Damage it was created with.
      if (damage)
        if (auto* h = dynamic_cast<DungeonHitter*>(b)) h->Damage = *damage;
      playVolleySound(p);
    }
  }
}

// Worked out anew at each step, so a changed count or spread takes hold at the next volley. The
// floor of 1 keeps a single bullet or fan from dividing by 0.
void gaps(VospPattern& p) {
  p.bb = std::max(1.0, p.bullets - 1);
  p.aa = std::max(1.0, p.total_arrays - 1);
  p.b_ang = p.spread / p.bb;
  p.a_ang = p.array_spread / p.aa;
}

void spinAndCadence(VospPattern& p, double rate) {
  const double f = coreGlobal.Delta_time * rate;
  p.base_angle += p.spin * f;
  p.spin += p.spin_mod * f;
  // Only the sign of the change flips; spin itself may stand slightly past the bound until the
  // reversed change brings it back.
  if (p.spin_reverse && (p.spin < -p.max_spin_spd || p.spin > p.max_spin_spd)) p.spin_mod = -p.spin_mod;
  p.shoot += f;
  // Set to exactly 0 because the steps test for equality; any overshoot past fire_rate is dropped,
  // not carried into the next cycle.
  if (p.shoot >= p.fire_rate) p.shoot = 0;
}

}  // namespace

void vosp_pattern_init(VospPattern& p, double bullets, double spread, double start_angle, double total_arrays,
                       double array_spread, double spin, double spin_mod, bool spin_reverse, double max_spin_spd,
                       double fire_rate, double object_width, double object_height, double x_offset,
                       double y_offset) {
  p.bullets = bullets;
  p.spread = spread;
  p.start_angle = start_angle;
  p.total_arrays = total_arrays;
  // Divided here once and by the gap count in gaps: 180 over 2 fans is kept as 90, and 90 / 1 sets
  // the fans 90 degrees apart. total_arrays must not be 0.
  p.array_spread = array_spread / total_arrays;
  p.spin = spin;
  p.spin_mod = spin_mod;
  p.spin_reverse = spin_reverse;
  p.max_spin_spd = max_spin_spd;
  p.fire_rate = fire_rate;
  p.object_width = object_width;
  p.object_height = object_height;
  p.x_offset = x_offset;
  p.y_offset = y_offset;
  p.base_angle = 0;
  p.shoot = 0;
}

void vosp_bullet_init(VospPattern& p, int object, double speed, double accel, double curve) {
  p.bullet_object = object;
  p.bullet_speed = speed;
  p.bullet_accel = accel;
  p.bullet_curve = curve;
}

void vosp_bullet_sound(VospPattern& p, bool named, int sound, double pitch, double gain) {
  p.bullet_has_sound = named;
  p.bullet_shoot_sound = sound;
  p.bullet_sound_pitch = pitch;
  p.bullet_sound_gain = gain;
}

void vosp_pattern_step(Instance& shooter, VospPattern& p, HeatGauge& heat) {
  gaps(p);
  if (p.shoot == 0) {
    std::optional<double> damage;
    if (const Value d = shooter.getVar("Damage"); d.isNumber()) damage = d.real();
    volley(shooter, p, damage);
    heat.addShot();
  }
  spinAndCadence(p, 1);
}

void vosp_pattern_step_enemy(Instance& shooter, VospPattern& p, double damage, double globalAcceleration) {
  gaps(p);
  if (p.shoot == 0) volley(shooter, p, damage);
  // A globalAcceleration of 0.5 gives rate 1.5, so at a Delta_time of 1 a fire_rate of 30 is
  // reached in 20 steps instead of 30.
  spinAndCadence(p, 1 + globalAcceleration);
}

}  // namespace fw::game
