/*
 * Builds a new record on each call, so nothing carries over from an earlier one; without a verb
 * layer the all-false defaults go back as they are.
 */
#include "game/town/player/player_input.hpp"

#include "engine/input/verbs.hpp"

namespace fw::game {

PlayerInput check_input() {
  PlayerInput in;
  const input::Verbs* v = input::Verbs::currentPtr();
  if (!v) return in;
  in.right = v->held("Right");
  in.left = v->held("Left");
  in.up = v->held("Up");
  in.down = v->held("Down");
  in.roll = v->pressed("Roll");
  in.interact = v->pressed("Interact");
  in.interact_pressing = v->held("Interact");
  in.interact_released = v->released("Interact");
  in.accelerate = v->held("Accelerate");
  return in;
}

}  // namespace fw::game
