#pragma once
// The five pearls of the boba family (values before the run's modifiers):
//
//   kind            FireCD  speed  damage  diameter  rebounds  push  heat (shot/cool/overheated)
//   boba            0.5     3      2       8         2         1     0.1 / 0.001 / 0.01
//   big boba        1       2      3       13        2         0     none
//   bobo            0.3     3      1.5     5         3         0.5   0.1 / 0.001 / 0.01
//   sago            1       2      1       2         2         0.2   0.03 / 0.001 / 0.01
//   popping boba    0.5     3      2       8         1         0     none
//
// The sago fires in bursts of four; the popping boba bursts into a 30-pixel explosion that
// hurts every enemy it covers (its damage times 1) whenever it ends, and leaves smoke.
#include "game/dungeon/combat/bullets/par_bullet_boba.hpp"

namespace fw::game {

class obj_bullet_boba : public par_bullet_boba {
  FW_OBJECT(obj_bullet_boba, par_bullet_boba)
 public:
  obj_bullet_boba();

 protected:
  const char* kindSprite() const override { return "spr_bullet_boba"; }
  double outlineThickness() const override { return 3; }
  double outlineResolution() const override { return 5; }
  double outlineRoundness() const override { return 1; }
  Trail freezeTrail(double bulletSize) const override;
};

class obj_bullet_bigBoba : public par_bullet_boba {
  FW_OBJECT(obj_bullet_bigBoba, par_bullet_boba)
 public:
  obj_bullet_bigBoba();

 protected:
  const char* kindSprite() const override { return "spr_bullet_bigBoba"; }
  Trail freezeTrail(double bulletSize) const override;
};

class obj_bullet_bobo : public par_bullet_boba {
  FW_OBJECT(obj_bullet_bobo, par_bullet_boba)
 public:
  obj_bullet_bobo();

 protected:
  const char* kindSprite() const override { return "spr_bullet_bobo"; }
  Trail freezeTrail(double bulletSize) const override;
};

class obj_bullet_sago : public par_bullet_boba {
  FW_OBJECT(obj_bullet_sago, par_bullet_boba)
 public:
  obj_bullet_sago();
  FireRoutine fireRoutine() const override { return FireRoutine::Burst; }

 protected:
  const char* kindSprite() const override { return "spr_bullet_sago"; }
  Trail freezeTrail(double bulletSize) const override;
};

class obj_bullet_poppingBoba : public par_bullet_boba {
  FW_OBJECT(obj_bullet_poppingBoba, par_bullet_boba)
 public:
  obj_bullet_poppingBoba();
  FW_FIELD(std::string, ExplodeObj, "obj_bullet_explode");
  FW_FIELD(std::string, SmokObj, "obj_poppingSmok");
  FW_FIELD(double, ExplosionDamage, 1);  // times the bullet's damage
  FW_FIELD(double, ExplosionRange, 30);  // pixels across

  void destroyEvent() override { explosive_creat(); }
  void explosive_creat();

 protected:
  const char* kindSprite() const override { return "spr_bullet_poppingBoba"; }
};

void registerBobaKinds();

}  // namespace fw::game
