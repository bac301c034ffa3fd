#pragma once
// par_stamp_hands: the earlier gloves, kept for rooms that place them (nothing in the game
// does); obj_stamp_leftHand and obj_stamp_rightHand differ only in the crack they leave.
// They follow the old test player (obj_player_dungeonGame242) and count in plain steps, with
// no frame-time factor: wander 0.3 px a step, follow 1/20 of the way a step, fall and rise
// 0.1 a step. No health, hurt area or damage; they draw without fading.
//
//   "wander"    a point around the control point, drawn again until it lies at or below
//               the live boss's foot line (its `boundary`); after kWanderDraws draws that
//               all miss, the glove stays where it is and tries again next step
//   "tracking"  while the player is inside the wander circle and at or below the line, aims
//               at the player plus an offset (±7, ±5 at first, then ±4 every 31 steps)
//   "falling"   down to the floor, the crack at the impact
//   "impact"    30 steps on the floor, still watching whether the player is in reach
//   "rising"    back up, then following again (which it leaves at once if out of reach)
#include <string_view>

#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "engine/state/state_machine.hpp"
#include "game/core/fx/sprite_effect.hpp"

namespace fw::game {

class par_stamp_hands : public Instance {
  FW_OBJECT(par_stamp_hands, Instance)
 public:
  par_stamp_hands();

  static constexpr int kWanderDraws = 16;  // tries at a wander point below the line, a step
  static constexpr int kShiftSteps = 30;
  static constexpr int kImpactSteps = 30;

  FW_FIELD(double, X, 0);
  FW_FIELD(double, Y, 0);
  FW_FIELD(double, fallHeight, 60);
  FW_FIELD(double, curFallHeight, 60);
  FW_FIELD(double, moveSpd, 0.3);   // px a step
  FW_FIELD(double, trackSpd, 0.05); // share of the way a step
  FW_FIELD(double, fallSpd, 0.1);   // a step
  FW_FIELD(double, controlPointX, 0);
  FW_FIELD(double, controlPointY, 0);
  FW_FIELD(double, detectionRadius, 100);
  FW_FIELD(double, wanderX, 0);
  FW_FIELD(double, wanderY, 0);
  FW_FIELD(double, offsetX, 0);  // the aim's offset from the player
  FW_FIELD(double, offsetY, 0);
  FW_FIELD(int, shiftingTimer, kShiftSteps);
  FW_FIELD(int, impactTimer, 0);
  FW_FIELD(double, fallPos, 0);
  FW_FIELD(bool, tracking, false);
  FW_FIELD(bool, inReach, false);  // the player was in reach when last tested on the floor

  Sprite_Effect sprite, sprite_shadow;
  StateMachine StateMachine_;

  void create() override;
  void step() override;
  void draw() override;
  const StateMachine* stateMachine() const override { return &StateMachine_; }

  // The line a wander point and the player must be at or below; none without a live boss.
  bool footLine(double& line) const;
  bool playerInReach() const;

  virtual std::string_view handSprite() const { return "spr_boss_stamp_leftHand"; }
  virtual int crackObject() const;

 private:
  Instance* oldPlayer() const;
  void place(double height) {
    x = X;
    y = Y - height;
  }
};

class obj_stamp_leftHand : public par_stamp_hands {
  FW_OBJECT(obj_stamp_leftHand, par_stamp_hands)
 public:
  int crackObject() const override;
};

class obj_stamp_rightHand : public par_stamp_hands {
  FW_OBJECT(obj_stamp_rightHand, par_stamp_hands)
 public:
  std::string_view handSprite() const override { return "spr_boss_stamp_rightHand"; }
  int crackObject() const override;
};

}  // namespace fw::game
