#pragma once
// EnemyBehaviour: the behaviour frame most enemy kinds share (not an object of its own: a
// kind on it is still a direct child of par_enemy, so it can be frozen). A named-state
// machine:
//
//   "create"          the empty mask, fades in (alpha + alphaSpd a frame unit); faded in and
//                     clear of walls: "move_judgment". No hits.
//   "move_judgment"   (decides in its enter) the phase timer = moveTime; a path to the player
//                     no longer than trackDistance: "tracking", else "wander"
//   "idle"            the idle sprite; idleTime (kept after a knock-back); then "move_judgment"
//   "tracking"        follows chase plans to the player (re-planned every 30 frame units or at
//                     the path's end) until the phase timer ends: "attack_judgment" (no
//                     player: "idle"); a failed plan: "wander"
//   "wander"          the same with wander plans to random points; a failed plan: "idle"
//   "attack_judgment" (decides in its enter) the player's centre within trackDistance of the
//                     body's centre: the kind's first attack state, else "idle"
//   the kind's attack states, which end in "idle"
//   "knockback"       pushed away from the hitter while knockbackTimer runs, then back to
//                     the state it interrupted (whose enter runs again and keeps its time)
//
// Step: the base's step; moveSpd = MoveSpd x (1 + "GlobalAcceleration") (halved while
// frozen); while paused the path stands still and nothing more happens; else knockbackCD
// counts down, a running knockbackTimer enters "knockback", and the state's step runs. Every
// state but "create" and "move_judgment" ends its step with the damage check, also in a step
// that changed the state. Phase timers count by the frame factor x (1 + "GlobalAcceleration");
// the knock-back and pathInitTimer by the frame factor alone. A path moves the enemy by
// moveSpd px a step (not scaled by the frame factor) in its end step, facing its motion.
//
// Plans: chase targets are the player's feet + a whole jitter of -4..4 px on each axis, wander
// targets a whole 0..359 degrees and 1..wanderDistance px away; 22 tries each; a target's x is
// kept inside the room's inner columns (half the body's width from the side walls), its y
// is not clamped. Draws come from the "combat" stream.
//
// A kind gives its sprites (kindSprite), its first attack state and its attack states
// (addKindStates), and may replace any row after this frame's rows are added.
#include <memory>
#include <string>
#include <string_view>

#include "engine/grid/path_follower.hpp"
#include "engine/state/state_machine.hpp"
#include "game/dungeon/enemies/base/par_enemy.hpp"

namespace fw::game {

class EnemyBehaviour : public par_enemy {
  FW_BASE(EnemyBehaviour, par_enemy)
 public:
  FW_FIELD(double, localImage, 0);  // frame within one facing half of the sheet
  FW_FIELD(double, trackDistance, 100);  // px
  FW_FIELD(double, wanderDistance, 75);  // px
  FW_FIELD(double, moveTime, 2.5);       // seconds of one chase or wander phase
  FW_FIELD(double, idleTime, 2);         // seconds of an idle pause
  FW_FIELD(double, timer, 0);            // frame units left of the phase
  FW_FIELD(double, pathInitTimer, 0);    // frame units since the last plan
  FW_FIELD(double, targetX, 0);          // the wander target
  FW_FIELD(double, targetY, 0);
  FW_FIELD(double, width, 0);   // the box at creation, from the sprite's own mask (px)
  FW_FIELD(double, height, 0);

  StateMachine machine;
  PathFollower path;

  void create() override;
  void step() override;
  void endStep() override;
  void draw() override;
  const StateMachine* stateMachine() const override { return &machine; }

  void frozen_start() override;
  void frozen_end() override;
  // direction toward the player and (hSpeed, vSpeed) = speed along it; 0 without a player.
  void get_speed_move(double speed);

  // 1 + the "GlobalAcceleration" bonus.
  double acceleration() const { return 1 + final_stats("GlobalAcceleration"); }

 protected:
  // The sprite a state shows: on entering it (atLoop false) and each time its animation
  // completes a loop (atLoop true). "idle" and the path states ("tracking", "wander") are
  // asked; kinds ask for their own states in their rows.
  virtual int kindSprite(std::string_view state, bool atLoop) = 0;
  virtual std::string firstAttackState() const = 0;
  virtual void addKindStates() {}

  // Animation of this step (facing by direction, at the bonus's pace); true when a loop ended.
  bool animate();
  // Shows `sprite`: a different one starts from its first frame at once; the same one runs on.
  void setSprite(int sprite);
  // Animation, and the state's sprite again when a loop completed.
  void animateState(std::string_view state);
  // The damage check every state but "create" and "move_judgment" ends its step with.
  void damageCheck();
  // The phase timer's count-down of one step.
  void countDown() { timer -= coreGlobal_Delta() * acceleration(); }
  // Moves the path along (end step) and ends it.
  void followPath();
  void stopPath() { path.stop(); }
  bool pathEnded() const { return !path.active() || path.position() >= 1; }

  // Plans (they change state when they fail); true when a path was started.
  bool chasePlan();
  bool wanderPlan(bool newTarget);
  double clampTargetX(double tx) const;
  // The player (the first dungeon player), or none.
  Instance* player() const { return targetInstance(); }
  // The player's body centre (its feet moved up by its bottomDev).
  double playerCentreY(const Instance& p) const;

  static double coreGlobal_Delta();

 private:
  void addStates();
  bool startPath(double tx, double ty);
  std::string interrupted_;  // the state a knock-back interrupted
};

// The empty collision mask: a mask with no area, which overlaps nothing.
int spr_emptyMask();

}  // namespace fw::game
