/*
 * Finds the hitters that touch a victim and turns each accepted contact into a hurt, a push and
 * the hitter's own reaction. get_damage branches into the player's rules, limited by an
 * invulnerability timer, and the rules for everyone else, limited by lists of what already
 * touches. deal_damage applies a beam's hit to a victim that its caller has already found. On each
 * route hurt_event comes before contact_event, and event_dead follows once Health is at or below
 * 0.
 */
#include "game/dungeon/world/run/damage.hpp"

#include <algorithm>
#include <cmath>

#include "engine/collision/instance_collision.hpp"
#include "engine/collision/instance_shape.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/state/state_machine.hpp"
#include "game/core/display/o_vorn_cam.hpp"
#include "game/dungeon/dungeon_globals.hpp"
#include "game/dungeon/world/run/obj_dungeonGame.hpp"

namespace fw::game {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kPlayerHitStop = 0.1;  // seconds
constexpr double kPlayerShake = 3;

// The hitters of a kind whose masks meet the victim's, par_hurtAll's first.
std::vector<InstanceId> touching(Instance& self, int kind) {
  std::vector<InstanceId> out = instance_place_list(self, self.x, self.y, par_hurtAll::objectIndex(), false);
  // Asking for par_hurtAll itself must not list its hitters twice; a negative kind leaves them as
  // the only ones.
  if (kind >= 0 && kind != par_hurtAll::objectIndex())
    for (InstanceId id : instance_place_list(self, self.x, self.y, kind, false)) out.push_back(id);
  return out;
}

// The terrain hitters whose masks hold the victim's feet, par_hurtAll_terrain's first.
std::vector<InstanceId> underFoot(Instance& self, int kind) {
  // Tests the single point (x, y), so a patch that only meets the edge of the victim's mask does
  // not count.
  std::vector<InstanceId> out = collision_point_list(self.x, self.y, par_hurtAll_terrain::objectIndex(), true, &self, false);
  if (kind >= 0 && kind != par_hurtAll_terrain::objectIndex())
    for (InstanceId id : collision_point_list(self.x, self.y, kind, true, &self, false)) out.push_back(id);
  return out;
}

// Null for an instance that is no hitter; the callers skip it and go on with the next.
DungeonHitter* hitter(InstanceId id) { return dynamic_cast<DungeonHitter*>(rt().find(id)); }

bool isChildOf(const Instance& in, std::string_view parentName, int levels) {
  const int target = objects().findQuiet(parentName);
  const ObjectType* t = objects().get(in.object_index());
  if (target < 0 || !t) return false;
  // Looks at the first `levels` entries of the ancestor list only, so a type that descends from
  // the parent further away does not match.
  for (int i = 0; i < levels && i < static_cast<int>(t->ancestors.size()); ++i)
    if (t->ancestors[static_cast<std::size_t>(i)] == target) return true;
  return false;
}

void hurtFlash(Instance& player) {
  const int overlay = keptObject<"obj_hurtEffect_player">();
  if (overlay >= 0) rt().instance_create_layer(player.x, player.y, "Instances", overlay);
}

// Turns the player to face along `dir` and starts its knock-back (not while it is held).
void knockPlayer(DamageVictim& v, double dir, const DungeonHitter& h) {
  // A held player keeps its state and facing but still takes the hurt, which the callers apply
  // separately.
  if (v.victimState() == "trapped_getDamege") return;
  v.setFacing(dir);
  // Seconds to frame units: 0.1 s becomes 6.
  v.knockbackTimer = v.KnockbackTime * 60;
  v.knockbackSpd_self = h.KnockbackSpd;
  v.changeVictimState("knockback");
}

void playerHit(Instance& self, DamageVictim& v, DungeonHitter& h) {
  v.hurt_event(h);
  h.contact_event(self);
  game_pause_timer(kPlayerHitStop);
  cream_shake(kPlayerShake);
  hurtFlash(self);
}

bool playerRules(Instance& self, DamageVictim& v, int kind, int terrainKind) {
  // Each call lowers the timer, so a second call in the same step would shorten the
  // invulnerability. A hit can land in the very call that brings it to 0.
  if (v.invTimer > 0) v.invTimer -= coreGlobal.Delta_time;
  if (v.invTimer > 0) return false;
  // Both lists are taken before a hit is applied, so the reaction to the first hit cannot change
  // which terrain is tested.
  const std::vector<InstanceId> hitters = touching(self, kind);
  const std::vector<InstanceId> terrain = terrainKind >= 0 ? underFoot(self, terrainKind) : std::vector<InstanceId>{};
  bool hit = false;
  for (InstanceId id : hitters) {
    DungeonHitter* h = hitter(id);
    if (!h) continue;
    // The chair holding the player does not hurt it by contact.
    if (h->object_name() == "obj_enemy_hugChair")
      if (const StateMachine* m = h->stateMachine(); m && (m->is("attack_struggle") || m->is("attack_breakout")))
        continue;
    // Turned by 180 degrees, the direction points from the player back to the hitter: with the
    // hitter on the left, 0 - 180 makes the player face left.
    if (h->KnockbackSpd > 0) knockPlayer(v, point_direction(h->x, h->y, self.x, self.y) - 180, *h);
    playerHit(self, v, *h);
    hit = true;
    if (v.Health <= 0) {
      v.event_dead();
      // A death also returns false, so false does not mean that nothing was hit.
      return false;
    }
    break;
  }
  for (InstanceId id : terrain) {
    DungeonHitter* h = hitter(id);
    if (!h) continue;
    playerHit(self, v, *h);
    hit = true;
    if (v.Health <= 0) {
      v.event_dead();
      return false;
    }
    break;
  }
  // With invTime 1 this gives 60 frame units, set once even when a hitter and a terrain both hit.
  if (hit) v.invTimer = v.invTime * 60;
  return hit;
}

bool otherRules(Instance& self, DamageVictim& v, int kind, int terrainKind) {
  bool hit = false;
  for (InstanceId id : touching(self, kind)) {
    // A hitter that stays in contact for 30 steps is found 30 times but hurts only in the first.
    if (std::find(v.damageList.begin(), v.damageList.end(), id) != v.damageList.end()) continue;
    DungeonHitter* h = hitter(id);
    if (!h) continue;
    v.damageList.push_back(id);
    // Only a longer freeze replaces the running one: FreezeTime 2 overrides 1 left, while 1 leaves
    // 2 as it is.
    if (isChildOf(*h, "par_bullet", 2) && isChildOf(self, "par_enemy", 1) && v.Frozenable &&
        dungeonGlobal.attributePromotion.freeze && v.frozenTimer < h->FreezeTime) {
      v.frozen = true;
      v.frozenTimer = h->FreezeTime;
      v.frozen_start();
    }
    // During the cooldown the hit still hurts; only the push is left out.
    if (v.Knockbackable && v.knockbackCD <= 0 && h->KnockbackSpd > 0) {
      // Pushes from the middle of the box, where the player's rules use the origin.
      const double cx = (bbox_left(self) + bbox_right(self)) / 2, cy = (bbox_top(self) + bbox_bottom(self)) / 2;
      v.konckbackDir = point_direction(h->x, h->y, cx, cy) - 180;
      v.knockbackTimer = v.KnockbackTime * 60;
      v.knockbackSpd_self = h->KnockbackSpd;
      v.knockbackCD = dungeonGlobal.knockbackCD * 60;
    }
    v.hurt_event(*h);
    h->contact_event(self);
    hit = true;
    if (v.Health <= 0) {
      v.event_dead();
      // Leaves at once, because event_dead may have destroyed the victim and the clean-up below
      // still reads it.
      return false;
    }
  }
  if (terrainKind >= 0)
    for (InstanceId id : underFoot(self, terrainKind)) {
      DungeonHitter* h = hitter(id);
      if (!h) continue;
      // Remembered by kind, not by instance, so two overlapping patches of one kind hurt once.
      const int k = h->object_index();
      if (std::find(v.damageList_terrain.begin(), v.damageList_terrain.end(), k) != v.damageList_terrain.end()) continue;
      v.damageList_terrain.push_back(k);
      v.hurt_event(*h);
      h->contact_event(self);
      hit = true;
      if (v.Health <= 0) {
        v.event_dead();
        return false;
      }
    }
  // Forget what no longer touches (for terrain: no instance of the kind under the mask).
  std::erase_if(v.damageList, [&](InstanceId id) { return !rt().exists(id) || !place_meeting(self, self.x, self.y, id); });
  // Stepping in is judged by the feet but leaving by the whole mask: a victim that still touches
  // the patch with its edge is not hurt again when its feet return.
  std::erase_if(v.damageList_terrain, [&](int k) { return !place_meeting(self, self.x, self.y, k); });
  return hit;
}

}  // namespace

double point_direction(double x1, double y1, double x2, double y2) {
  // The y difference is negated because room y grows downward: a point straight above gives 90,
  // one straight below -90, which becomes 270.
  double d = std::atan2(-(y2 - y1), x2 - x1) * 180 / kPi;
  if (d < 0) d += 360;
  return d;
}

// self and victim are the same object seen through its two bases. The default terrainKind, -4,
// turns the terrain test off.
bool get_damage(Instance& self, DamageVictim& victim, int hitterKind, bool isPlayer, int terrainKind) {
  return isPlayer ? playerRules(self, victim, hitterKind, terrainKind) : otherRules(self, victim, hitterKind, terrainKind);
}

void deal_damage(DungeonHitter& beam, Instance& self, DamageVictim& v) {
  const int player = keptObject<"obj_player_dungeonGame">();
  if (player >= 0 && self.isA(player)) {
    // Only read here; the player's get_damage calls count it down.
    if (v.invTimer > 0) return;
    // Faces the player back along the beam: a beam running right, at 0, turns it left.
    if (beam.KnockbackSpd > 0) knockPlayer(v, beam.dir_laser - 180, beam);
    v.invTimer = v.invTime * 60;
    playerHit(self, v, beam);
    if (v.Health <= 0) v.event_dead();
    return;
  }
  // No damage list is kept on this route, so each call hurts again and the caller sets the pace;
  // knockbackCD limits only the push.
  if (v.Knockbackable && v.knockbackCD <= 0 && beam.KnockbackSpd > 0) {
    v.konckbackDir = beam.dir_laser - 180;
    v.knockbackTimer = v.KnockbackTime * 60;
    v.knockbackSpd_self = beam.KnockbackSpd;
    v.knockbackCD = dungeonGlobal.knockbackCD * 60;
  }
  v.hurt_event(beam);
  beam.contact_event(self);
  // Tested last, so the beam's contact_event also runs for the hit that kills.
  if (v.Health <= 0) v.event_dead();
}

}  // namespace fw::game
