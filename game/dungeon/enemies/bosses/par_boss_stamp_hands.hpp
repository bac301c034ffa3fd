#pragma once
// par_boss_stamp_hands: the stamp boss's two gloves. Each hovers 60 px over its ground point,
// wanders around the boss, follows the player while the player's x lies in its band of the
// room, and, when the boss drops it, slams down (a hurt area for 0.5 s), lies on the floor
// for 2 s (hittable once the hurt area is gone) and rises, leaving a crack as it lifts off.
// The left and right gloves differ only in their picture and the crack they leave.
//
//   step   the base step, nothing more while paused; the boss's `destroy` flag ends it; the
//          follow point near the player every 31 plain steps (clamped into the room by half
//          the glove's box); the springs; the state machine; depth -(Y + 6) after it
//   hit    the glove and the boss both lose the hitter's damage; a hit that finishes the
//          boss ends it at once
//   death  the death effect, the survivor's band widened to the whole room, this glove's
//          cracks and its hurt area gone. The gloves are the boss's limbs, not enemies of
//          the room: their making and their end leave the run's enemy counters, the drops
//          and the room's list alone.
//
// States ("create" first): "create" (waits for the boss's fade-in), "idle" (to "wander" at
// once), "wander", "tracking", "falling" (only through the boss), "ground", "rising".
// Speeds: wander 0.3 px a frame unit, following 1/20 of the way a frame unit, the fall and the
// rise 0.07 a frame unit; nothing here is sped up by an acceleration buff.
#include <string_view>

#include "engine/runtime/object.hpp"
#include "engine/state/state_machine.hpp"
#include "game/core/fx/sprite_effect.hpp"
#include "game/dungeon/enemies/base/par_enemy.hpp"

namespace fw::game {

class par_boss_stamp_hands : public par_enemy {
  FW_OBJECT(par_boss_stamp_hands, par_enemy)
 public:
  par_boss_stamp_hands();

  static constexpr double kFallHeight = 60;  // px over the ground point while hovering
  static constexpr int kShiftSteps = 30;     // the follow point is drawn again after 30 more steps

  FW_FIELD(bool, Collider, false);
  FW_FIELD(double, X, 0);  // the ground point; drawn at (X, Y - height)
  FW_FIELD(double, Y, 0);
  FW_FIELD(double, fallHeight, kFallHeight);
  FW_FIELD(double, curFallHeight, kFallHeight);
  FW_FIELD(double, trackSpd, 0);  // share of the way to the follow point a frame unit
  FW_FIELD(double, controlPointX, 0);  // the wander centre (the boss's drawn position)
  FW_FIELD(double, controlPointY, 0);
  FW_FIELD(double, detectionRadius, 100);
  FW_FIELD(double, controlX_left, 0);  // the band the player's x must lie in to be followed
  FW_FIELD(double, controlX_right, 0);
  FW_FIELD(double, regionX1, 0);
  FW_FIELD(double, regionX2, 0);
  FW_FIELD(double, regionY1, 0);
  FW_FIELD(double, regionY2, 0);
  FW_FIELD(double, wanderX, 0);
  FW_FIELD(double, wanderY, 0);
  FW_FIELD(double, targetX, 0);  // the follow point
  FW_FIELD(double, targetY, 0);
  FW_FIELD(int, shiftingTimer, kShiftSteps);
  FW_FIELD(bool, tracking, false);  // following, or in a drop that began from following
  FW_FIELD(double, fallPos, 0);
  FW_FIELD(double, fallSpd, 0.07);
  FW_FIELD(double, groundTimer, 0);
  FW_FIELD(double, hurtTimer, 0);
  FW_FIELD(bool, risingTracking, false);
  FW_FIELD(bool, destroy, false);  // the boss's defeat: the glove ends on its next step
  FW_FIELD(InstanceId, hurtIns);

  Sprite_Effect sprite, sprite_shadow;
  StateMachine StateMachine_;

  void create() override;
  void step() override;
  void endStep() override;
  void draw() override;
  void destroyEvent() override {}
  const StateMachine* stateMachine() const override { return &StateMachine_; }

  void hurt_event(Instance& hitter) override;
  void contact_event(Instance&) override {}
  void event_dead() override;

  // The boss's first step: where it stands, the wander radius, the band and the room.
  void setup(double bossX, double bossY, double radius, double bandLeft, double bandRight, double rx1, double rx2,
             double ry1, double ry2);
  const std::string& state() const { return StateMachine_.current(); }

  // Each kind's picture and the crack it leaves (the left glove's unless a kind says).
  virtual std::string_view handSprite() const { return "spr_boss_stamp_leftHand"; }
  virtual int crackObject() const;

 private:
  bool playerInBand() const;
  void refreshFollowPoint();
  void follow();
  void clampIntoRegion(double& px, double& py) const;
  void place(double height);
};

class obj_boss_stamp_leftHand : public par_boss_stamp_hands {
  FW_OBJECT(obj_boss_stamp_leftHand, par_boss_stamp_hands)
 public:
  std::string_view handSprite() const override { return "spr_boss_stamp_leftHand"; }
  int crackObject() const override;
};

class obj_boss_stamp_rightHand : public par_boss_stamp_hands {
  FW_OBJECT(obj_boss_stamp_rightHand, par_boss_stamp_hands)
 public:
  std::string_view handSprite() const override { return "spr_boss_stamp_rightHand"; }
  int crackObject() const override;
};

}  // namespace fw::game
