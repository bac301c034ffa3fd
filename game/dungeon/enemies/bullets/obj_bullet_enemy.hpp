#pragma once
// obj_bullet_enemy: the basic enemy bullet. It is held at the shooter's muzzle for holdTime
// (the shooter keeps placing it there) with the empty mask, so it cannot hurt anyone; then it
// aims at the target's feet once and flies straight at moveSpd, spinning by rotSpd. A target
// gone by the end of the hold takes the bullet with it.
#include "game/dungeon/enemies/bullets/par_bullet_enemy.hpp"

namespace fw::game {

class obj_bullet_enemy : public par_bullet_enemy {
  FW_OBJECT(obj_bullet_enemy, par_bullet_enemy)
 public:
  FW_FIELD(int, state, 0);          // 0 held, 1 flying
  FW_FIELD(double, holdTime, 1);    // seconds
  FW_FIELD(double, timer, 0);       // frame units held
  FW_FIELD(double, rotSpd, 5);      // degrees a frame unit
  FW_FIELD(double, rot, 0);         // spin angle, degrees
  FW_FIELD(int, target, -4);        // the object it aims at (the dungeon player)

  void create() override;
  void step() override;
  void endStep() override;
  void draw() override;
};

}  // namespace fw::game
