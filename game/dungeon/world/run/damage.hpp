#pragma once
// The damage contract every combatant of a run keeps: hitters belong to a kind by their
// object's ancestry, victims look for what touches them in their own step and take the hits.
//
//   kind            hits                                 tested
//   par_hurtAll     every victim                         always, before the victim's own kind
//   par_hurtEnemy   enemies and bosses                   by enemies and bosses
//   par_hurtPlayer  the dungeon player                   by the player
//   par_hurt        breakable props                      by props
//   ..._terrain     what stands on it (its feet inside)  when the victim asks for terrain
//
// get_damage(victim, kind, isPlayer, terrainKind), run by the victim on itself:
//   others   each hitter not yet in the damage list hurts once per contact (knock-back at
//            most every knockbackCD seconds, freezing when the run's modifiers say so), each
//            terrain kind once per stepping in; the first death ends the call with false;
//            what no longer touches is forgotten, so a hitter that leaves and comes back
//            hurts again
//   player   while invulnerable (invTimer, lowered by the frame factor in the player's own
//            calls only) nothing; else one hitter and one terrain at most: knock-back away
//            from the hitter (not while held), the hurt, a 0.1 s hit-stop, a shake of 3 and
//            the hurt flash; then 1 s of invulnerability
// deal_damage(beam, victim): a beam's hit on one victim it found along its line.
// cream_shake (the camera's) sets the shake strength.
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

namespace fw::game {

// What every hitter carries.
class DungeonHitter : public Instance {
  FW_BASE(DungeonHitter, Instance)
 public:
  FW_FIELD(double, Damage, 0);
  FW_FIELD(double, KnockbackSpd, 0);  // pixels per frame unit; above 0 the hit knocks back
  FW_FIELD(double, FreezeTime, 0);    // seconds a freezing hit holds an enemy
  FW_FIELD(double, dir_laser, 0);     // a beam's direction, degrees
  // The hitter's own reaction to a hit it dealt (a bullet bounces or vanishes ...).
  virtual void contact_event(Instance& /*victim*/) {}
  // A stat's bonus from the hitter's buffs (0.5: +50 %); enemies answer theirs, others 0.
  virtual double final_stats(std::string_view /*stat*/) const { return 0; }
};

class par_hurtAll : public DungeonHitter {
  FW_OBJECT(par_hurtAll, DungeonHitter)
};
class par_hurtEnemy : public DungeonHitter {
  FW_OBJECT(par_hurtEnemy, DungeonHitter)
};
class par_hurtPlayer : public DungeonHitter {
  FW_OBJECT(par_hurtPlayer, DungeonHitter)
};
class par_hurt : public DungeonHitter {
  FW_OBJECT(par_hurt, DungeonHitter)
};
class par_hurtAll_terrain : public DungeonHitter {
  FW_OBJECT(par_hurtAll_terrain, DungeonHitter)
};
class par_hurtEnemy_terrain : public DungeonHitter {
  FW_OBJECT(par_hurtEnemy_terrain, DungeonHitter)
};
class par_hurtPlayer_terrain : public DungeonHitter {
  FW_OBJECT(par_hurtPlayer_terrain, DungeonHitter)
};
class par_hurt_terrain : public DungeonHitter {
  FW_OBJECT(par_hurt_terrain, DungeonHitter)
};

// What every victim carries; a victim object derives from it beside its Instance base.
class DamageVictim {
 public:
  virtual ~DamageVictim() = default;

  double Health = 1;
  // Others than the player.
  std::vector<InstanceId> damageList;     // hitters that hit it and still touch it
  std::vector<int> damageList_terrain;    // terrain kinds (objects) it still stands on
  bool Knockbackable = false;
  double knockbackCD = 0;        // frame units of knock-back immunity left (its own step counts it down)
  double KnockbackTime = 0;      // seconds
  double konckbackDir = 0;       // degrees; the knock-back moves it along this + 180
  double knockbackTimer = 0;     // frame units
  double knockbackSpd_self = 0;  // pixels per frame unit
  bool Frozenable = false, frozen = false;
  double frozenTimer = 0;  // seconds
  // The player.
  double invTimer = 0;  // frame units of invulnerability left
  double invTime = 1;   // seconds

  virtual void hurt_event(Instance& hitter) = 0;
  virtual void event_dead() = 0;
  virtual void frozen_start() {}
  // The player's facing, state and weapon, for its knock-back.
  virtual double facing() const { return 0; }
  virtual void setFacing(double /*degrees*/) {}
  virtual std::string_view victimState() const { return {}; }
  virtual void changeVictimState(std::string_view /*state*/) {}
};

bool get_damage(Instance& self, DamageVictim& victim, int hitterKind, bool isPlayer = false, int terrainKind = -4);
void deal_damage(DungeonHitter& beam, Instance& victimInstance, DamageVictim& victim);

// Degrees from (x1, y1) to (x2, y2), counter-clockwise, 0 to the right, in [0, 360).
double point_direction(double x1, double y1, double x2, double y2);

}  // namespace fw::game
