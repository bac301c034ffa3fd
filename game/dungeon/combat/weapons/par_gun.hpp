#pragma once
// The gun: turns the player's trigger into bullets. par_gun is the base of the guns;
// obj_gun_babo is the one the dungeon player always carries (the player makes it).
//
// Step (nothing while paused):
//   1 the player gone: the gun and its ammo pack go
//   2 follow the player's body (its feet minus bottomDev) and aim
//   3 both heat gauges cool
//   4 "ChangeBullet" pressed and no liquid shot out: main <-> sub bullet, then get_variable
//   5 the muzzle, Deviation + GunLength along the aim
//   6 fire: a pattern kind through the emitter, any other through its fire routine
//   7 the recoil ends at the curve's end
// End step: behind the player while aiming up (0 < direction < 180), in front otherwise.
// Draw: flipped while aiming left; the recoil curve turns and pulls the drawn gun back.
//
// Reading a kind (get_variable) copies what the gun needs from an instance of the kind (one
// in flight, else one made for the reading and removed at once): the fire routine, cadence,
// sound, heat rates, and for a pattern kind the emitter's set-up. The gun keeps no instance
// of the kind; the sago's burst state is the gun's own and starts afresh at each reading.
// A kind the bullet table lacks, or whose object is not built, is a debug line: the gun
// keeps the kind it had (at creation it takes "bullet_boba").
#include <string>

#include "engine/easing/anim_curve.hpp"
#include "engine/runtime/instance.hpp"
#include "engine/vars/registry.hpp"
#include "game/dungeon/combat/bullets/par_bullet.hpp"
#include "game/dungeon/combat/weapons/bullet_pattern.hpp"
#include "game/dungeon/combat/weapons/gun_heat.hpp"

namespace fw::game {

// The sago's burst: idle until a trigger, then four shots 6 frame units apart.
struct SagoBurst {
  bool firing = false;
  double number = 0;      // shots made in this burst
  double fireTimer2 = 0;  // frame units to the next shot
};

class par_gun : public Instance {
  FW_OBJECT(par_gun, Instance)
 public:
  FW_FIELD(double, Deviation, 0);  // player's centre to the pivot, pixels
  FW_FIELD(double, GunLength, 0);  // pivot to muzzle, pixels
  FW_FIELD(double, ImageScale, 0);
  FW_FIELD(std::string, AmmoPackSpr, "");  // "" : no pack
  FW_FIELD(double, PackDeviation, 0);
  FW_FIELD(std::string, BulletName, "");
  FW_FIELD(InstanceId, player, kNoInstance);
  FW_FIELD(double, drawX, 0);
  FW_FIELD(double, drawY, 0);
  FW_FIELD(double, direction, 0);  // the aim, degrees in [0, 360)
  FW_FIELD(double, drawAngle, 0);
  FW_FIELD(std::string, currentBullet, "");
  FW_FIELD(int, Bullet, -4);  // the object of the current kind
  FW_FIELD(bool, fireable, true);
  FW_FIELD(double, fireTimer, 0);  // frame units until a routine may shoot again
  FW_FIELD(double, fireX, 0);
  FW_FIELD(double, fireY, 0);
  FW_FIELD(double, curvePos, 0);  // recoil, 0 .. 1
  FW_FIELD(double, curveSpd, 0);  // per frame unit
  HeatGauge mainHeat, subHeat;
  BulletKindValues kind;  // what was read of the current kind
  KeptSoundName shootSound_;  // the kind's shot sound, found again only when the kind names another
  SagoBurst burst;
  VospPattern pattern;
  FW_FIELD_AT(heat, mainHeat.heat);
  FW_FIELD_AT(heatIncrement, mainHeat.heatIncrement);
  FW_FIELD_AT(heatDescentSpd, mainHeat.heatDescentSpd);
  FW_FIELD_AT(overheatingDescentSpd, mainHeat.overheatingDescentSpd);
  FW_FIELD_AT(overheating, mainHeat.overheating);
  FW_FIELD_AT(heat_sub, subHeat.heat);
  FW_FIELD_AT(heatIncrement_sub, subHeat.heatIncrement);
  FW_FIELD_AT(heatDescentSpd_sub, subHeat.heatDescentSpd);
  FW_FIELD_AT(overheatingDescentSpd_sub, subHeat.overheatingDescentSpd);
  FW_FIELD_AT(overheating_sub, subHeat.overheating);
  FW_FIELD(double, heatBarX, -10);  // gauges from the player's drawn position
  FW_FIELD(double, heatBarY, -25);
  FW_FIELD(double, heatBarY_sub, -32);
  FW_FIELD(double, heatWidth, 20);
  FW_FIELD(double, bulletCurve, 0);
  FW_FIELD(InstanceId, ammoPack, kNoInstance);
  FW_FIELD(double, volleys, 0);  // shots and volleys fired
  // The latest shots as [frame, bullets made], oldest first, at most kShotLog: what a dump
  // shows of the gun's cadence.
  FW_FIELD(Value, shotFrames, Value::array());
  static constexpr std::size_t kShotLog = 32;
  FW_FIELD_AT(firing, burst.firing);
  FW_FIELD_AT(number, burst.number);
  FW_FIELD_AT(fireTimer2, burst.fireTimer2);
  const AnimCurve* RecoilCurve = nullptr;  // channels "angle" then "x"

  void create() override;
  void step() override;
  void endStep() override;
  void draw() override;

  // Re-reads the current kind; false (and a debug line) when it cannot, the old kind kept.
  bool get_variable();
  // Aims a new bullet and has it compute its velocity.
  void init_bullet(par_bullet& b, double angle);
  void draw_heatBar();
  // Sets the main bullet (station, developer keys): the kind read, the main gauge cold.
  void swapMainBullet(const std::string& key);

  // The trigger: the left mouse button with keyboard or mouse in use, else the player's
  // aiming stick.
  bool triggerHeld();
  // The player's state allows a shot (not rolling, locked or knocked back).
  bool stateAllows();

 private:
  void follow(Instance& p);
  void firePattern();
  void fireHold();
  void fireBurst();
  // One shot of the hold or burst routines at (px, py): the muzzle effect, the bullet
  // unless the point is in a wall, heat, recoil, sound.
  void shoot(double px, double py);
  bool readKind(const std::string& key);
  void logShot(int bullets);
};

class obj_gun_babo : public par_gun {
  FW_OBJECT(obj_gun_babo, par_gun)
 public:
  obj_gun_babo();
  FW_FIELD(int, devIndex, 0);  // the developer wheel's place in its list
  void step() override;

 private:
  void developerKeys();
};

// The gun's default recoil: a quick kick up and back that settles over the curve.
const AnimCurve& defaultRecoilCurve();

void registerWeaponObjects();
// "gunShots" (read only, for dumps and scripts): the first gun's latest shots as
// [frame, bullets made], an empty list without a gun.
void bindWeaponGlobals(VarRegistry& r);

}  // namespace fw::game
