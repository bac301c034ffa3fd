#pragma once
// The popping boba's burst and the smoke it leaves.
//
//   obj_bullet_explode  stands still while the game is paused (its animation too); on its
//                       first unpaused step it makes one bare enemy-side hitter with its
//                       damage and its sprite as the shape at its scale (no push); the hitter
//                       goes when the animation reaches frame 1, the burst itself at frame 11
//   obj_poppingSmok     three seconds of frame time, also while paused: its frames spread
//                       over them, drawn unscaled in white from alpha 0.5 down to 0
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "game/dungeon/world/run/damage.hpp"

namespace fw::game {

// Not a hitter itself: only the hitter it makes hurts, and only until frame 1.
class obj_bullet_explode : public Instance {
  FW_OBJECT(obj_bullet_explode, Instance)
 public:
  FW_FIELD(double, Damage, 0);
  FW_FIELD(InstanceId, hitter, kNoInstance);
  FW_FIELD(bool, hitterMade, false);
  void create() override;
  void step() override;
  void cleanUp() override;
  // Whole-number frames of the burst's animation (at least 12).
  static constexpr double kEndFrame = 11;
};

// The burst's hitter: a bare enemy-side hitter whose contact does nothing.
class obj_bullet_explode_hitter : public par_hurtEnemy {
  FW_OBJECT(obj_bullet_explode_hitter, par_hurtEnemy)
 public:
  void draw() override {}
};

class obj_poppingSmok : public Instance {
  FW_OBJECT(obj_poppingSmok, Instance)
 public:
  FW_FIELD(double, countDown, 3);  // seconds
  FW_FIELD(double, timer, 0);      // seconds
  void create() override;
  void step() override;
  void draw() override;
};

}  // namespace fw::game
