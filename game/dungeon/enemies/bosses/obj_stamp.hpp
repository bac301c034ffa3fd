#pragma once
// obj_stamp: an earlier form of the stamp fight, kept for rooms that place it (nothing in
// the game does). It hops after the old test player (obj_player_dungeonGame242) along its
// own row, and has no health, damage, hurt area, phases, health bar or defeat.
//
//   create  the live gloves at once on "Instances_top" (each standing at its own creation
//           point, wander radius 100) and the shadow drawer on "Shadow"
//   step    the springs, the gloves' control point and a drop count of 90 plain steps with
//           the live boss's alternation, then the states; it does not stop while paused
//   states  "idle" (jumps when the player's y is above the foot of its box), "rising" and
//           "falling" (the live jump to the player's x, the ground y kept, no clamp), then
//           a crack and 30 plain steps of rest back to "idle"
// The gloves are never moved out of their first state, so they neither wander nor drop.
#include "engine/runtime/object.hpp"
#include "engine/state/state_machine.hpp"
#include "game/core/fx/sprite_effect.hpp"
#include "engine/runtime/instance.hpp"

namespace fw::game {

class obj_stamp : public Instance {
  FW_OBJECT(obj_stamp, Instance)
 public:
  obj_stamp();

  static constexpr int kFallSteps = 90;
  static constexpr int kRestSteps = 30;

  FW_FIELD(double, X, 0);
  FW_FIELD(double, Y, 0);
  FW_FIELD(double, jumpHeight, 120);
  FW_FIELD(double, curJumpHeight, 0);
  FW_FIELD(double, jumpPos, 0);
  FW_FIELD(double, jumpSpd, 1.0 / 30);
  FW_FIELD(int, fallTimer, kFallSteps);
  FW_FIELD(int, restTimer, 0);  // plain steps of rest left after a landing
  FW_FIELD(InstanceId, leftHand);
  FW_FIELD(InstanceId, rightHand);
  FW_FIELD(InstanceId, lastHand);
  double jumpStartX = 0, jumpMidX = 0, jumpEndX = 0;

  Sprite_Effect sprite, sprite_shadow;
  StateMachine StateMachine_;

  void create() override;
  void step() override;
  void draw() override;
  const StateMachine* stateMachine() const override { return &StateMachine_; }

 private:
  Instance* oldPlayer() const;
  void dropHands();
};

}  // namespace fw::game
