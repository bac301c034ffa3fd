// The town player's walking, rolling and sprites (the handlers of its states).
//
//   walkStep (idle, run)  get_speed_move -> move_collision -> update_sprite -> reach probe
//                         -> the item in hand when nothing was in reach
//   roll                  get_speed_roll -> move_collision -> roll_step -> reach probe
//   shopStep              get_speed_move -> sprite by input -> move_collision ->
//                         update_sprite -> reach probe
#include <cmath>
#include <numbers>

#include "game/core/audio/sfx.hpp"
#include "game/core/globals.hpp"
#include "game/town/collision/move_collision.hpp"
#include "game/town/collision/par_ramp.hpp"
#include "game/town/player/obj_player.hpp"
#include "game/town/player/update_sprite.hpp"
#include "game/ui/ui_globals.hpp"

namespace fw::game {

namespace {
constexpr double kDegrees = std::numbers::pi / 180.0;
}  // namespace

// --- walking -----------------------------------------------------------------------------------

void obj_player::get_speed_move() {
  horizontal = (input.right ? 1 : 0) - (input.left ? 1 : 0);
  vertical = (input.down ? 1 : 0) - (input.up ? 1 : 0);
  InputMagnitude = (horizontal != 0 || vertical != 0) ? 1 : 0;
  // Screen y grows downward, so "up" is -vertical; whole multiples of 45 degrees.
  if (InputMagnitude != 0) {
    InputDirection = std::atan2(-vertical, horizontal) / kDegrees;
    if (InputDirection < 0) InputDirection += 360;
  }
  // The same speed straight and diagonal.
  hSpeed = InputMagnitude * moveSpeed * std::cos(InputDirection * kDegrees);
  vSpeed = -InputMagnitude * moveSpeed * std::sin(InputDirection * kDegrees);
  vSpeed_ramp = applyRamp(*this, hSpeed, vSpeed, coreGlobal.Delta_time);
  // The triggers change only idle and run. The velocity was worked out first, so the first
  // step of a walk from standing only turns the player (its speed was 0).
  if (InputMagnitude != 0) {
    direction = InputDirection;
    fire(Trigger::to_run);
    footstep();
  } else {
    fire(Trigger::to_idle);
  }
}

void obj_player::footstep() { play_footstep(kFootsteps); }

bool obj_player::move_collision() {
  const bool hit = sweepWalk(*this, {hSpeed, vSpeed, yStart, yEnd, xLine}, collisionMap, coreGlobal.Delta_time);
  // The drawn position trails while walking input is held (not scaled by the frame-time
  // factor), and stands on whole pixels otherwise.
  if (InputMagnitude == 1) {
    drawX += (x - drawX) * 0.3;
    drawY += (y - drawY) * 0.3;
  } else {
    drawX = std::floor(x);
    drawY = std::floor(y);
  }
  return hit;
}

void obj_player::showSprite(int sprite) {
  if (sprite != sprite_index) {
    sprite_index = sprite;
    localImage = 0;
  }
  update_sprite(*this, direction, localImage);
}

void obj_player::walkStep() {
  get_speed_move();
  move_collision();
  update_sprite(*this, direction, localImage);
  const bool interacted = interact_check(par_entity::objectIndex());
  if (!interacted && input.interact && (is(State::idle) || is(State::run))) use_item_in_hand();
}

void obj_player::shopStep() {
  get_speed_move();
  const int wanted = sprites[InputMagnitude == 1 ? "run" : "idle"];
  if (wanted != sprite_index) {
    sprite_index = wanted;
    localImage = 0;
  }
  move_collision();
  update_sprite(*this, direction, localImage);
  interact_check(par_entity::objectIndex());
}

// --- rolling -----------------------------------------------------------------------------------

void obj_player::rollEnter() {
  moveSpeed = 2;
  sprite_index = get_sprite();
  sfx_roll = play_roll_sound(sfx_roll);
}

void obj_player::get_speed_roll() {
  // Along the facing, whatever is held.
  hSpeed = moveSpeed * std::cos(direction * kDegrees);
  vSpeed = -moveSpeed * std::sin(direction * kDegrees);
  vSpeed_ramp = applyRamp(*this, hSpeed, vSpeed, coreGlobal.Delta_time);
}

void obj_player::roll_step() {
  // The budget counts steps, not frame units: a roll lasts 26 steps at any frame rate.
  remainderRollDistance -= moveSpeed;
  const int length = rowLength(sprite_index);
  if (length > 0)
    image_index = facingRow(direction) * length +
                  std::min((1 - remainderRollDistance / kRollBudget) * length, length - 1.0);
  if (remainderRollDistance <= 0) {
    fire(Trigger::roll_to_idle);
    remainderRollDistance = kRollBudget;
  }
}

}  // namespace fw::game
