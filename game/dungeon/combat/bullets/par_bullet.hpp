#pragma once
// par_bullet: the base of every projectile the dungeon player's gun fires. A bullet is an
// instance of its kind (victims find it as a hitter of the enemy side; dumps list it).
//
//   per-kind values   Diameter, FireCD, BulletSpd, BulletRange, Damage, rebounds, sounds,
//                     knock-back, freeze time and the three heat rates; children override
//                     them in their constructors
//   create            scaled by the run's bullet modifiers (damage, speed, range, cadence,
//                     rebounds); drawn Diameter wide (times the size bonus, at most 2) and
//                     lengthened along its heading when fast; one frame, no animation
//   get_speed         (xSpd, ySpd) = BulletSpd along direction
//   end step          depth = -(bottom of the collision box): lower bullets draw in front
//   kindValues        what the gun copies when it reads the kind: its fire routine, cadence,
//                     shot sound and heat rates (and a pattern kind's fan)
//
// The gun reads a kind from an instance of it (one in flight, or one it makes and removes
// at once), so a read kind carries the modifiers of the moment it was made.
#include <string>

#include "game/core/audio/sound_system.hpp"
#include "game/dungeon/world/run/damage.hpp"

namespace fw::game {

// How the gun fires a kind.
enum class FireRoutine {
  None,        // not a weapon's bullet
  HoldToFire,  // one bullet per FireCD while the trigger is held
  Burst,       // the sago's four shots 6 frame units apart per trigger
  Pattern,     // volleys through the bullet-pattern emitter
  Spray,       // the liquid sub-weapon's charge and spray (its gauge is the sub one)
};

// The values the gun copies from a kind when it reads it (the gun keeps no instance of the
// kind): all after the run's modifiers.
struct BulletKindValues {
  int object = -4;
  FireRoutine routine = FireRoutine::None;
  double FireCD = 0;  // seconds
  std::string SfxShoot;
  double heatIncrement = 0, heatDescentSpd = 0, overheatingDescentSpd = 0;
  bool onLaserLayer = false;  // the new bullet goes on the "Laser" layer instead of behind the gun
  // Pattern kinds.
  double number_of_bullets = 0, bullet_spread = 0, total_arrays = 0, array_spread = 0;
  double begin_spin_speed = 0, spin_change_rate = 0, max_spin_speed = 0;
  bool spin_reverse = false;
  double BulletSpd = 0, bullet_acceleration = 0, bullet_curve = 0, pitch = 1, gain = 1;
};

class par_bullet : public par_hurtEnemy {
  FW_OBJECT(par_bullet, par_hurtEnemy)
 public:
  FW_FIELD(double, Diameter, 0);     // drawn and collision size, pixels
  FW_FIELD(double, FireCD, 0);       // seconds between shots, bursts or volleys
  FW_FIELD(double, BulletSpd, 0);    // pixels a frame unit
  FW_FIELD(double, BulletRange, 0);  // greatest distance from the launch point, pixels
  FW_FIELD(bool, BulletRebound, false);
  FW_FIELD(double, ReboundMaxTime, 0);
  FW_FIELD(std::string, SfxShoot, "");    // "" : no sound
  FW_FIELD(std::string, SfxRebound, "");
  KeptSoundName reboundSound_;  // SfxRebound's index, kept while the name stays
  FW_FIELD(double, heatIncrement, 0);          // per shot (per volley for patterns)
  FW_FIELD(double, heatDescentSpd, 0);         // per frame unit
  FW_FIELD(double, overheatingDescentSpd, 0);  // per frame unit while overheated
  FW_FIELD(double, xSpd, 0);                   // pixels a frame unit
  FW_FIELD(double, ySpd, 0);
  FW_FIELD(double, direction, 0);  // heading, degrees counter-clockwise
  FW_FIELD(InstanceId, player, kNoInstance);
  // Thousands fly at once and each step reads the movement, the springs, the box and the
  // rebound fields: the runtime asks for the whole instance ahead of its events.
  static constexpr bool kEventsReadWhole = true;

  void create() override;
  void endStep() override;
  virtual void get_speed();
  virtual FireRoutine fireRoutine() const { return FireRoutine::None; }
  virtual BulletKindValues kindValues() const;

 protected:
  // The sprite a kind shows (by name), set at creation when none was given.
  virtual const char* kindSprite() const { return ""; }
  // Whether the speed bonus applies (the sakura petal keeps its own speed).
  virtual bool speedScales() const { return true; }
};

// An effect sprite played once at a point (nothing when the sprite does not exist).
void bullet_effect(const char* sprite, double x, double y, double depth, double angle = 0);
// A sound stopped if it is playing, then played at a random pitch in [low, high].
void bullet_sound(std::string_view sound, double low = 0.7, double high = 1.3, double gain = 1);
// The same for a sound's index (a kept index; -4: silent).
void bullet_sound(int sound, double low = 0.7, double high = 1.3, double gain = 1);
// The "Collision" tile layer holds a tile at the point.
bool bullet_tile_at(double x, double y);
// A solid wall piece (par_solidWall) with Collider set: the first one the line meets (or that
// holds the point), none when nothing blocks there. The line test meets the pieces as they
// stood when the frame's first bullet asked (they stand still; see par_bullet.cpp).
bool bullet_solid_on_line(double x1, double y1, double x2, double y2);
bool bullet_solid_at(double x, double y);
// bullet_solid_on_line along each edge of the box at once: bit 1 the top edge, 2 the bottom,
// 4 the left, 8 the right; the edges in `skip` are not tested (their bits stay clear).
unsigned bullet_solid_edges(double left, double top, double right, double bottom, unsigned skip);
// No tile of the "Collision" layer and no solid piece reaches the 16-pixel cells under the
// rectangle, so nothing there can stop a bullet. False only says: look closer.
bool bullet_walls_clear(double left, double top, double right, double bottom);
// The index of par_solidWall, -1 while no such object is registered.
int bullet_solid_object();

}  // namespace fw::game
