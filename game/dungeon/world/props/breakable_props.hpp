#pragma once
// The breakable office props (par_destructibleWall's kinds), with their health, what a hit
// and the break do, and what is left:
//
//   kind                   Health  a hit                       broken
//   obj_partitionWall_2    3       flash, damage frame         wreckage behind the top wall
//                                  (frames - 1 scale), sound   edge, cells freed (inset), sound
//   obj_crate              2       nothing to see              wreck frame, cells freed
//                                                              (exact), a puff in front of it
//   obj_box                2       flash, hurt animation once, break animation and sound, a
//                                  sound                       25 % ingredient drop; goes once
//                                                              the animation and its closing
//                                                              flash are over (solid until then)
//   obj_fishTank_dungeon   5       flash, damage frame         break animation and sound; at
//                                                              its end the last frame stays as
//                                                              wreckage (cells freed, inset)
//   obj_chair_dungeon      4       flash, hurt animation once, break animation and sound; after
//                                  one of two sounds           it and its flash, the broken
//                                                              chair lies as wreckage
//
// Hit sounds play at a pitch in [0.7, 1.3], breaks once at priority 0. A break runs once
// (isDead). While the game is paused no animation of theirs runs. The sorted ones (partition
// wall, fish tank, chair) draw at minus their box's bottom while intact.
#include "engine/runtime/object.hpp"
#include "game/dungeon/world/props/par_destructibleWall.hpp"

namespace fw::game {

// What every kind adds: its starting health and whether it has broken.
class par_breakableProp : public par_destructibleWall {
  FW_OBJECT(par_breakableProp, par_destructibleWall)
 public:
  FW_FIELD(double, maxHealth, 0);
  FW_FIELD(bool, isDead, false);
  void create() override;
  void step() override;

 protected:
  // Holds a running animation while the game is paused (speed 0) and lets it run again after.
  void holdWhilePaused(bool running);
  bool animating_ = false;
};

class obj_partitionWall_2 : public par_breakableProp {
  FW_OBJECT(obj_partitionWall_2, par_breakableProp)
 public:
  obj_partitionWall_2() { Health = 3; }
  void create() override;
  void endStep() override;
  void hurt_event(Instance& hitter) override;
  void event_dead() override;
  void hitSound() override;
};

class obj_crate : public par_breakableProp {
  FW_OBJECT(obj_crate, par_breakableProp)
 public:
  obj_crate() { Health = 2; }
  void create() override;
  void hurt_event(Instance& hitter) override;
  void event_dead() override;
};

class obj_box : public par_breakableProp {
  FW_OBJECT(obj_box, par_breakableProp)
 public:
  obj_box() { Health = 2; }
  bool animationOver = false;  // the break animation has ended ("animationEnd" by name)
  FW_FIELD_AT(animationEnd, animationOver);
  void create() override;
  void step() override;
  void animationEnd() override;
  void hurt_event(Instance& hitter) override;
  void event_dead() override;
  void hitSound() override;
};

// The box's drop at (x, y): a draw of 0..99 below 25 leaves one of the usable ingredients that
// have a dropped picture (none such: nothing). The drop made, or none.
InstanceId box_drop(double x, double y);

class obj_fishTank_dungeon : public par_breakableProp {
  FW_OBJECT(obj_fishTank_dungeon, par_breakableProp)
 public:
  obj_fishTank_dungeon() { Health = 5; }
  void create() override;
  void step() override;
  void endStep() override;
  void animationEnd() override;
  void hurt_event(Instance& hitter) override;
  void event_dead() override;

 private:
  bool wreck_ = false;  // the break animation is over
};

class obj_chair_dungeon : public par_breakableProp {
  FW_OBJECT(obj_chair_dungeon, par_breakableProp)
 public:
  obj_chair_dungeon() { Health = 4; }
  bool animationOver = true;  // no animation of its own runs ("animationEnd" by name)
  FW_FIELD_AT(animationEnd, animationOver);
  void create() override;
  void step() override;
  void endStep() override;
  void animationEnd() override;
  void hurt_event(Instance& hitter) override;
  void event_dead() override;
  void hitSound() override;

 private:
  bool broken_ = false;  // lies as wreckage
};

}  // namespace fw::game
