/*
 * Gives each pearl kind its starting numbers, its trail shape and, for the popping boba, its
 * burst. Constructors fill the raw values; par_bullet::create() later multiplies damage, speed and
 * fire delay by the run's modifiers, so nothing here should apply them in advance. When a popping
 * boba is destroyed it hands its scaled damage to a new explosion instance, found by the object
 * name that registerBobaKinds() has to have registered.
 */
#include "game/dungeon/combat/bullets/boba_kinds.hpp"

#include <algorithm>

#include "engine/runtime/runtime.hpp"
#include "game/dungeon/combat/bullets/obj_bullet_explode.hpp"
#include "game/dungeon/dungeon_globals.hpp"

namespace fw::game {

namespace {

// The constructors fill this by position, so reordering the fields silently changes every kind.
struct BobaValues {
  double fireCD, speed, damage, diameter, rebounds, knockback, heatInc, heatDescent, overheatDescent;
};

void take(par_bullet_boba& b, const BobaValues& v) {
  b.FireCD = v.fireCD;
  b.BulletSpd = v.speed;
  b.Damage = v.damage;
  b.Diameter = v.diameter;
  b.ReboundMaxTime = v.rebounds;
  b.KnockbackSpd = v.knockback;
  b.heatIncrement = v.heatInc;
  b.heatDescentSpd = v.heatDescent;
  b.overheatingDescentSpd = v.overheatDescent;
}

}  // namespace

obj_bullet_boba::obj_bullet_boba() { take(*this, {0.5, 3, 2, 8, 2, 1, 0.1, 0.001, 0.01}); }
obj_bullet_bigBoba::obj_bullet_bigBoba() { take(*this, {1, 2, 3, 13, 2, 0, 0, 0, 0}); }
obj_bullet_bobo::obj_bullet_bobo() { take(*this, {0.3, 3, 1.5, 5, 3, 0.5, 0.1, 0.001, 0.01}); }
obj_bullet_sago::obj_bullet_sago() { take(*this, {1, 2, 1, 2, 2, 0.2, 0.03, 0.001, 0.01}); }
obj_bullet_poppingBoba::obj_bullet_poppingBoba() { take(*this, {0.5, 3, 2, 8, 1, 0, 0, 0, 0}); }

// The plain boba's trail shortens with speed and grows with size.
par_bullet_boba::Trail obj_bullet_boba::freezeTrail(double s) const {
  // A bulletSpd modifier of 4 gives m = 2, cutting 6 and 24 to 3 and 12; up to 2 nothing shortens.
  const double m = std::max(1.0, dungeonGlobal.attributePromotion.bulletSpd / 2);
  const double k = std::max(1.0, 0.75 * s);
  return {6 / m, 24 / m, 0.5 * k, 0.7 * k, -0.02 * k, s};
}
par_bullet_boba::Trail obj_bullet_bigBoba::freezeTrail(double s) const {
  // Dividing by s needs a nonzero size; s = 2 gives 9 and 21.
  return {18 / s, 42 / s, 0.6 * s, 0.8 * s, -0.02 * s, 1.5 * s};
}
par_bullet_boba::Trail obj_bullet_bobo::freezeTrail(double s) const {
  return {6 / s, 18 / s, 0.5 * s, 0.7 * s, -0.02 * s, s};
}
// The sago's pearls are tiny: half the others' stream.
par_bullet_boba::Trail obj_bullet_sago::freezeTrail(double s) const {
  return {12 / s, 18 / s, 0.4 * s, 0.6 * s, -0.02 * s, 0.5 * s};
}

void obj_bullet_poppingBoba::explosive_creat() {
  Runtime& r = runtime();
  const int explode = objects().findQuiet(ExplodeObj);
  const int smoke = objects().findQuiet(SmokObj);
  if (explode >= 0)
    if (auto* e = dynamic_cast<obj_bullet_explode*>(r.find(r.instance_create_depth(x, y, -(r.room_height() + 2), explode)))) {
      // Set after creation, yet in time: the explosion copies damage and scale to its hitter only
      // in its first unpaused step.
      e->Damage = Damage * ExplosionDamage;
      const SpriteMeta* m = assets().sprite(e->sprite_index);
      if (m && m->width > 0 && m->height > 0) {
        // Each axis is scaled separately, so a 60 by 40 sprite gets 0.5 and 0.75 and covers 30 by
        // 30.
        e->image_xscale = ExplosionRange / m->width;
        e->image_yscale = ExplosionRange / m->height;
      }
    }
  if (smoke >= 0) r.instance_create_depth(x, y, -(r.room_height() + 1), smoke);
}

void registerBobaKinds() {
  objects().add<obj_bullet_boba>();
  objects().add<obj_bullet_bigBoba>();
  objects().add<obj_bullet_bobo>();
  objects().add<obj_bullet_sago>();
  objects().add<obj_bullet_poppingBoba>();
  objects().add<obj_bullet_explode>();
  objects().add<obj_bullet_explode_hitter>();
  objects().add<obj_poppingSmok>();
}

}  // namespace fw::game
