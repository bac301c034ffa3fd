#pragma once
// What lies on the ground to be picked up. Walkers pass through both; picking one up takes
// it away and puts nothing in the backpack. Drawn as frame 0 of their sprite with a 1-pixel
// outline in the selection colour while the player's reach has them selected.
//
// obj_resource_fixedPosition: a fruit from a tree. States:
//   init      made, not yet set up
//   fall      from the crown to its landing line, y = start + (end - start) * pos^5 with pos
//             growing 0.02 a frame unit (slow, then fast: 50 steps at 60 frames a second)
//   onGround  lying there; now it can be picked up
// While falling it sorts by its landing line, on the ground by its feet.
//
// obj_resource_scattered: a scattered resource; picking it up frees its position in the
// resource manager for a later refill.
#include <array>
#include <string>
#include <string_view>

#include "engine/runtime/object.hpp"
#include "engine/state/typed_state_machine.hpp"
#include "game/core/entity/par_entity.hpp"

namespace fw::game {

class par_resourcesPoint;

class obj_resource_fixedPosition : public par_entity {
  FW_OBJECT(obj_resource_fixedPosition, par_entity)
 public:
  enum class State { init, fall, onGround };
  static constexpr std::array<std::string_view, 3> kStateNames{"init", "fall", "onGround"};

  obj_resource_fixedPosition();
  FW_FIELD(InstanceId, resourcesPoint);  // the tree it fell from; none when rebuilt
  FW_FIELD(std::string, resourceID, "");
  FW_FIELD(int, fallPosXind, -1);  // its slot on the tree
  FW_FIELD(double, yStart, 0);
  FW_FIELD(double, yEnd, 0);       // the landing line
  FW_FIELD(double, fallSpd, 0.02);
  FW_FIELD(double, pos, 0);        // fall progress, 0 to 1

  void step() override;
  void endStep() override;
  void draw() override;
  void interactive_event() override;
  void notic_button() override {}  // no key hint
  const StateMachine* stateMachine() const override { return &StateMachine_.machine(); }

  // After falling from `tree` (its sprite and its landing line from the tree).
  void init_function(const par_resourcesPoint& tree);
  // Rebuilt lying on the ground at room start.
  void init_function_onGround();
  bool falling() const { return StateMachine_.is(State::fall); }

 private:
  TypedStateMachine<State> StateMachine_{kStateNames};
};

class obj_resource_scattered : public par_entity {
  FW_OBJECT(obj_resource_scattered, par_entity)
 public:
  obj_resource_scattered() {
    Collider = false;
    InteractiveEvent = true;
  }
  FW_FIELD(std::string, resourceID, "");

  void draw() override;
  void interactive_event() override;
  void notic_button() override {}
  void init_function();
};

// Frame 0 of the sprite at the instance, outlined 1 pixel in the selection colour while
// selected.
void drawPickup(const par_entity& e);

}  // namespace fw::game
