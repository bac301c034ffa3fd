#pragma once
// obj_boss_stamp: the night office's boss, a giant stamp that hops across its room and
// slams down where the player stood, with two gloved hands (par_boss_stamp_hands) that hover
// beside it and slam down in turn.
//
//   create          the fight's figures; the shadow drawer on "Shadow"; no collision shape
//   step            the base step (buff timers), nothing more while paused; then the two
//                   springs, the hands' control point, the drop count, the phase test and
//                   the state machine; depth -(y + 19) after it
//   interface draw  the name, the bar and the face sign (every state but "create")
//
// States ("create" first): "create" (first step: the room rectangle and the hands; a fade
// of 120 frame units), "idle" (hittable; jumps when the player's y is within 90 px),
// "rising" (landing point fixed, squash, then up 1/30 a plain step), "falling" (down to the
// landing point: squash, a crack), "ground" (the landing's hurt area for 0.5 s, hittable for
// the rest of its 2 s), "idle_phaseTwo" (hittable; jumps at once wherever the player is).
//
// Counts: jump progress and the hand-drop count are plain counts (one a step of the game
// loop whatever the frame time); the fade, the landing's timers and the hands' own fall are
// frame units (seconds x 60, lowered by the frame-time factor). Nothing here is sped up by
// an acceleration buff.
//
// Health: a hit on the body costs half its damage until both hands are gone (phase two),
// then the full damage; a hit on a hand costs the body the hand's damage too. The defeat
// (event_dead) clears the fight away, sets defeatBoss, posts "globalVariable" and leaves the
// exit obj_export where the boss was placed.
//
// The hands and decals are reached by handle and by object, never kept as pointers.
#include <string_view>

#include "engine/runtime/object.hpp"
#include "engine/state/state_machine.hpp"
#include "game/core/fx/sprite_effect.hpp"
#include "game/dungeon/enemies/base/par_boss.hpp"

namespace fw::game {

// The rectangle, in room pixels, the stamp and its hands stand in: the room's inside less
// its walls (a cell at the sides and the bottom, two at the top).
struct StampRegion {
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

class obj_boss_stamp : public par_boss {
  FW_OBJECT(obj_boss_stamp, par_boss)
 public:
  obj_boss_stamp();

  static constexpr double kJumpHeight = 120;  // px at the top of a jump
  static constexpr double kControlRange = 180;  // the player's y within half of it starts a jump
  static constexpr int kFallSteps = 180;        // plain steps between two hand drops (3 s)
  static constexpr double kJumpStep = 1.0 / 30;  // jump progress a plain step: 0.5 s up, 0.5 s down
  static constexpr double kFadeTime = 120;       // frame units of the fade-in

  // --- the ground point and the jump --------------------------------------------------------
  FW_FIELD(double, X, 0);  // where the body stands; drawn at (X, Y - curJumpHeight) = (x, y)
  FW_FIELD(double, Y, 0);
  FW_FIELD(double, jumpHeight, kJumpHeight);
  FW_FIELD(double, curJumpHeight, 0);
  FW_FIELD(double, controlRange, kControlRange);
  FW_FIELD(double, detectionRadius, 100);  // the hands' wander radius
  FW_FIELD(double, jumpPos, 0);            // 0 on the ground .. 1 at the top
  FW_FIELD(double, jumpSpd, kJumpStep);
  double jumpStartX = 0, jumpStartY = 0, jumpMidX = 0, jumpMidY = 0, jumpEndX = 0, jumpEndY = 0;

  // --- the fight --------------------------------------------------------------------------
  FW_FIELD(double, healthMax, 100);  // the health the bar measures against
  FW_FIELD(int, fallTimer, kFallSteps);
  FW_FIELD(double, groundTime, 2);   // seconds on the ground after a landing
  FW_FIELD(double, hurtTime, 0.5);   // seconds the landing's hurt area lasts
  FW_FIELD(double, groundTimer, 0);  // frame units left on the ground
  FW_FIELD(double, hurtTimer, 0);    // frame units left of the landing's hurt area
  FW_FIELD(bool, phaseTwo, false);
  FW_FIELD(bool, init, false);
  FW_FIELD(double, fadeTimer, 0);  // frame units of fade left
  FW_FIELD(double, fadeSpd, 1.0 / kFadeTime);
  FW_FIELD(double, boundary, 0);  // the bottom of the body's box where it was made
  FW_FIELD(double, regionX1, 0);
  FW_FIELD(double, regionX2, 0);
  FW_FIELD(double, regionY1, 0);
  FW_FIELD(double, regionY2, 0);
  FW_FIELD(InstanceId, leftHand);
  FW_FIELD(InstanceId, rightHand);
  FW_FIELD(InstanceId, lastHand);  // the hand dropped last
  FW_FIELD(InstanceId, hurtIns);   // the landing's hurt area while it lasts

  Sprite_Effect sprite, sprite_shadow;  // body and shadow springs
  StateMachine StateMachine_;

  void create() override;
  void step() override;
  void endStep() override;
  void draw() override;
  void drawGui() override;
  const StateMachine* stateMachine() const override { return &StateMachine_; }

  void hurt_event(Instance& hitter) override;
  void contact_event(Instance&) override {}
  void event_dead() override;

  StampRegion region() const { return {regionX1, regionX2, regionY1, regionY2}; }
  // The state's name ("" before the first), read by the decals.
  const std::string& state() const { return StateMachine_.current(); }

 private:
  void firstStep();
  void updateHands();
  void dropHands();
  void phaseTest();
  // The damage check of the states that can be hit; false when the hit ended the boss.
  bool takeHits();
  void setHittable(bool hittable);
  void placeOnGround();
};

// The stamp boss of the room, if one is alive (the hands and decals look it up each step).
obj_boss_stamp* stampBoss();

// The sprite of that name, or -4 (a missing sprite is an empty mask and draws nothing).
int stampSprite(std::string_view name);
// Draws a sprite through its spring at that alpha and, while `flash` is above 0, the white
// hit flash over it (fading `flash` as enemies' flashes fade).
void drawWithFlash(const Sprite_Effect& spring, int sprite, double x, double y, double alpha, double& flash);
// Width and height of a sprite's box (0 for none).
double spriteBoxWidth(int sprite);
double spriteBoxHeight(int sprite);

}  // namespace fw::game
