/*
 * Moves and draws what cutscenes place in a room: props on paths, drink bubbles over a target, and
 * a touch area that starts a fixed camera list. The path walk lives in the base step, which
 * advances the follower and copies its position into x and y. The bus and the train run that step
 * first, then derive tremble or wheel speed from the fresh path state. The bubble looks its target
 * up by id at each draw, so it follows an actor that moves and vanishes with one that is gone.
 */
#include "game/story/cutscene/cutscene_props.hpp"

#include <algorithm>
#include <cmath>

#include "engine/collision/instance_collision.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/game/random_streams.hpp"
#include "game/core/fx/drink_bubble.hpp"
#include "game/core/globals.hpp"
#include "game/story/cutscene/cutscene_actions.hpp"
#include "game/story/cutscene/obj_cutscene.hpp"
#include "game/town/player/obj_player.hpp"

namespace fw::game {

// --- props on paths -------------------------------------------------------------------------

void par_cutscene_prop::startPath(std::shared_ptr<const Path> path, double speed) {
  // Stopping first means a null path simply ends the current walk and leaves the prop where it
  // stands.
  follower_.stop();
  if (path) follower_.start(std::move(path), speed, PathEndAction::Stop, false, x, y);
}

void par_cutscene_prop::step() {
  if (!follower_.active()) return;
  follower_.step();
  // Copied without asking again whether the walk is still active, so the step that finishes a path
  // also moves the prop.
  x = follower_.x();
  y = follower_.y();
}

// --- the bus --------------------------------------------------------------------------------

void obj_bus_cutscene::create() {
  sprite_index = keptSprite<"spr_bus_cutscene">();
  // Seeded here because draw uses shakeX and shakeY, which would otherwise be (0, 0) until the
  // first step.
  shakeX = x;
  shakeY = y;
}

double obj_bus_cutscene::shakeStrength() const {
  // With shake_strength 0.5, a factor of 10 or less gives 0.5, 55 gives 0.25, and 100 or more
  // gives 0.
  const double r = std::clamp((pathSpeedFactor() - 10) / 90, 0.0, 1.0);
  return shake_strength * (1 - r);
}

void obj_bus_cutscene::step() {
  par_cutscene_prop::step();
  if (shake && onPath()) {
    const double s = shakeStrength();
    Random& g = rng(Stream::Effects);
    // The offset goes into the drawing position only; added to x and y it would also disturb the
    // depth taken from y.
    shakeX = x + g.random_range(-s, s);
    shakeY = y + g.random_range(-s, s);
  } else {
    shakeX = x;
    shakeY = y;
  }
}

void obj_bus_cutscene::draw() {
  if (sprite_index >= 0)
    draw_sprite_ext(sprite_index, image_index, shakeX, shakeY, image_xscale, image_yscale, 0, c_white, image_alpha);
}

// --- the train ------------------------------------------------------------------------------

void obj_train_cutscene::create() {
  sprite_index = keptSprite<"spr_train_cutscene">();
  image_speed = 0;
  image_index = 0;
}

void obj_train_cutscene::step() {
  par_cutscene_prop::step();
  if (!onPath()) {
    image_speed = 0;
    image_index = 0;
    return;
  }
  // Taken once and kept for later paths, so it stays the reference for full wheel speed: first
  // speed 2, then speed 1 at factor 100, gives 0.5.
  if (firstPathSpeed == 0) firstPathSpeed = pathSpeed();
  image_speed = firstPathSpeed != 0 ? pathSpeed() * pathSpeedFactor() / 100 / firstPathSpeed : 0;
}

// --- the fallen player and the vehicles -----------------------------------------------------

void obj_player_down_cutscene::create() {
  sprite_index = keptSprite<"spr_player_down_cutscene">();
  image_speed = 0;
  image_index = 0;
}

void obj_player_down_cutscene::animationEnd() {
  const SpriteMeta* m = assets().sprite(sprite_index);
  // Stopping the animation keeps it from wrapping round to frame 0 again.
  image_speed = 0;
  image_index = m ? std::max(m->frames - 1, 0) : 0;
}

void obj_dianzhang_drive_cutscene::create() { sprite_index = keptSprite<"spr_dianzhang_drive_cutscene">(); }

void obj_tricycle_cutscene::create() { sprite_index = keptSprite<"spr_tricycle_cutscene">(); }

// --- drink bubbles --------------------------------------------------------------------------

void obj_cutscene_draw_recipe::draw() {
  Instance* t = runtime().find(target);
  if (!t || ingSpr < 0) return;
  const int bubble = keptSprite<"spr_bubble">();
  // Unmirrored pictures to whole pixels, so that their art pixels stay square.
  drawBubbleSprite(bubble, 0, t->x, t->y, mirrored());
  drawBubblePictureAt(ingSpr, t->x, t->y, mirrored(), !mirrored());
}

// --- the old camera test --------------------------------------------------------------------

void obj_cutscene_test::step() {
  if (!place_meeting(*this, x, y, obj_player::objectIndex())) return;
  const double px = x, py = y;
  cutscene_creat({
      cutscene_wait(1),
      cutscene_camera_movement(px + 100, py + 100, 3, 1.5, 3),
      cutscene_wait(1),
      cutscene_camera_movement(px - 100, py - 100, 0.5, 1.5, 1),
      cutscene_wait(1),
      cutscene_camera_movement(px - 100, py - 100, 1, 0.5, 0.5),
      cutscene_wait(1),
      cutscene_camera_position(px - 200, py - 200),
      cutscene_wait(1),
      cutscene_camera_follow("obj_cameraFollow_player", 2, 2),
      cutscene_camera_mode("SMOOTH_TO_TARGET"),
  });
  // Removed at once, or each further step of contact would start another runner.
  instance_destroy();
}

}  // namespace fw::game
