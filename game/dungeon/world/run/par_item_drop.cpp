/*
 * Moves and draws the things that lie about in the dungeon until picked up. dropStep runs the
 * bounce, the slide, the pull toward the player and the touch, in that order, and tells whether
 * the drop still exists. Derived drops steer the pull through attract and decide in contact_event
 * whether a touch uses them up. z is the height above the floor point (x, y), so bouncing never
 * changes where the drop lies.
 */
#include "game/dungeon/world/run/par_item_drop.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/collision/instance_collision.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/game/random_streams.hpp"
#include "game/core/globals.hpp"
#include "game/dungeon/combat/player/obj_player_dungeonGame.hpp"
#include "game/dungeon/world/run/movement.hpp"

namespace fw::game {

namespace {
constexpr double kDegrees = std::numbers::pi / 180.0;
}  // namespace

void move_toward(Instance& self, double tx, double ty, double distance) {
  const double dx = tx - self.x, dy = ty - self.y;
  const double len = std::hypot(dx, dy);
  // A step of 5 with 3 left lands exactly on the target. The zero test matters for a negative
  // distance, where the first test fails and the division would be by zero.
  if (len <= distance || len == 0) {
    self.x = tx;
    self.y = ty;
    return;
  }
  self.x += dx / len * distance;
  self.y += dy / len * distance;
}

void par_item_drop::create() {
  Random& r = rng(Stream::Combat);
  direction = r.random(360);
  moveSpeed = 1;  // a whole number from 1 to 1.5: every slide starts at 1
  image_speed = 1;
  // Reads sprite_index, so a derived create that wants a random frame must set its sprite before
  // calling this one.
  if (const SpriteMeta* m = assets().sprite(sprite_index); m && m->frames > 1)
    image_index = static_cast<double>(r.irandom(m->frames - 1));
}

bool par_item_drop::dropStep() {
  const double d = coreGlobal.Delta_time;
  if (z > 0) {
    z += zspeed * d;
    zspeed += zgravity * d;
    if (z < 0) {
      z = -z;
      // Each landing loses speed: hitting at -4 rebounds at 4 x 0.6 - 0.7 = 1.7, while -2.5 gives
      // 0.8, which is below 1 and puts the drop to rest at height 0.
      zspeed = std::abs(zspeed) * 0.6 - 0.7;
      if (zspeed < 1) z = zspeed = 0;
    }
  }
  if (moveSpeed > 0) {
    hSpeed = moveSpeed * std::cos(direction * kDegrees);
    // Negated because y grows downward: a direction of 90 degrees slides up the screen.
    vSpeed = -moveSpeed * std::sin(direction * kDegrees);
    move_collision_enemy(*this, hSpeed, vSpeed);
    // The drag comes off once per call, not scaled by Delta_time, and the speed stops at 0 so the
    // slide never reverses.
    moveSpeed = std::max(0.0, moveSpeed - kSlideDrag);
  }
  obj_player_dungeonGame* player = dungeonPlayer();
  target = player ? player->id() : kNoInstance;
  if (attract && player) {
    attractSpd = std::min(attractSpd + attractAcc * d, attractMaxSpd);
    move_toward(*this, player->x, player->y, attractSpd * d);
  } else if (!player) {
    // Only a missing player resets the pull's speed; while attract is merely off, the speed is
    // kept.
    attractSpd = 0;
  }
  // contact_event stands last because it hands out the reward and may run only on a real touch.
  // When it returns false the drop stays and can be tried again.
  if (attract && player && place_meeting(*this, x, y, player->id()) && contact_event()) {
    runtime().destroy(id());
    return false;
  }
  return true;
}

void par_item_drop::step() {
  if (coreGlobal.gamePause) return;
  dropStep();
}

void par_item_drop::draw() {
  double breathe = 0;
  if (const SpriteMeta* m = assets().sprite(sprite_index); m && m->frames > 0)
    breathe = std::cos(2 * std::numbers::pi * std::floor(image_index) / m->frames);
  const double v = z + breathe;
  // The shadow stays on the floor point and shrinks with height: at v = 20 its radius is halved.
  // The picture itself is drawn z higher.
  draw_shadow(x, y, kShadowRadius / (1 + v / 20) * shadowScale);
  if (sprite_index >= 0)
    draw_sprite_ext(sprite_index, image_index, x, y - z, image_xscale, image_yscale, image_angle,
                    static_cast<Colour>(image_blend), image_alpha);
}

}  // namespace fw::game
