#pragma once
// par_item_drop: what an enemy or a broken box leaves on the floor to be picked up, the
// parent of the ingredient drop (obj_item_ingredient) and the health drop (obj_restore).
//
// Each step, nothing at all while the game is paused:
//   bounce   from 4 pixels up at 2 per frame unit, gravity -0.5; each landing keeps
//            |speed| x 0.6 - 0.7 of it, and under 1 the drop lies still (z 0)
//   slide    along `direction` at moveSpeed (1 .. 1.5), against walls (move_collision_enemy),
//            slowed by 0.02 every step (per step, not per frame unit) until it stops
//   flight   once attracted and while the dungeon player exists: straight to the player's
//            feet through walls, speeding up by 0.05 per frame unit to 4; without a player
//            the speed falls back to 0
//   pick-up  attracted and touching the player: contact_event(); collected, the drop goes
//            (a drop that lies on the player unattracted stays)
// The player attracts it (attract_condition) while it lies within 50 pixels of the player's
// body, every step the player is not paused. Drawn as a shadow that shrinks as the drop
// rises and breathes with its animation, and the sprite lifted by z.
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

namespace fw::game {

class par_item_drop : public Instance {
  FW_OBJECT(par_item_drop, Instance)
 public:
  static constexpr double kSlideDrag = 0.02;  // slide speed lost per step
  static constexpr double kShadowRadius = 6;

  void create() override;
  void step() override;
  void draw() override;

  // Called by the dungeon player on every drop near it: the flight starts.
  virtual void attract_condition() { attract = true; }
  // What touching the player while flying gives; false when the drop is not taken and stays.
  virtual bool contact_event() { return true; }

  FW_FIELD(InstanceId, target, kNoInstance);  // the player it flies to (kept up each step)
  FW_FIELD(double, z, 4);                     // height above the floor, pixels
  FW_FIELD(double, zspeed, 2);
  FW_FIELD(double, zgravity, -0.5);
  FW_FIELD(double, direction, 0);  // slide direction, degrees
  FW_FIELD(double, moveSpeed, 1);
  FW_FIELD(double, acceleration, -0.02);
  FW_FIELD(double, hSpeed, 0);
  FW_FIELD(double, vSpeed, 0);
  FW_FIELD(bool, attract, false);
  FW_FIELD(double, attractSpd, 0);
  FW_FIELD(double, attractAcc, 0.05);
  FW_FIELD(double, attractMaxSpd, 4);
  FW_FIELD(double, shadowScale, 1);
  FW_FIELD(bool, Collider, false);

 protected:
  // The three motions and the pick-up; false when the drop was collected (and is going).
  bool dropStep();
};

// Moves `self` by up to `distance` straight toward (tx, ty), never past it.
void move_toward(Instance& self, double tx, double ty, double distance);

}  // namespace fw::game
