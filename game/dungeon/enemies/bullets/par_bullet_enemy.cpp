/*
 * Moves and removes the two families of enemy bullets, which share one removal test and one spark.
 * par_bullet_enemy's stepBase tests the position before the child moves it, while the barrage kind
 * updates speed and direction in its step and moves in endStep. Either way a wall reached by a
 * move is noticed in the next unpaused step.
 */
#include "game/dungeon/enemies/bullets/par_bullet_enemy.hpp"

#include <cmath>

#include "engine/collision/instance_collision.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/entity/par_entity.hpp"
#include "game/core/core_globals.hpp"
#include "game/core/fx/obj_animationEffect.hpp"
#include "game/dungeon/dungeon_globals.hpp"
#include "game/dungeon/world/run/obj_dungeonGame.hpp"

namespace fw::game {

namespace {

constexpr double kPi = 3.14159265358979323846;

int solidWallObject() { return keptObject<"par_solidWall">(); }

// Outside the room: gone without a spark; on a wall tile or a solid wall: gone with one.
bool removeIfDone(Instance& b) {
  Runtime& r = b.runtime();
  if (b.x < 0 || b.x > r.room_width() || b.y < 0 || b.y > r.room_height()) {
    b.instance_destroy();
    return false;
  }
  bool wall = dungeonGlobal.collisionMap >= 0 && r.tilemap_get_at_pixel(dungeonGlobal.collisionMap, b.x, b.y) > 0;
  if (!wall) {
    const int solid = solidWallObject();
    if (solid >= 0)
      for (InstanceId id : instance_place_list(b, b.x, b.y, solid, false)) {
        Instance* w = r.find(id);
        if (!w) continue;
        // A solid wall without a collider lets the bullet through, so the search goes on to the
        // next one in the list.
        if (colliderOf(*w)) {
          wall = true;
          break;
        }
      }
  }
  if (wall) {
    enemyBulletSpark(b.x, b.y, b.depth - 1);
    b.instance_destroy();
    return false;
  }
  return true;
}

}  // namespace

void enemyBulletSpark(double x, double y, double depth) {
  const int spark = keptSprite<"spr_hitEffect">();
  if (spark >= 0) animation_creat(spark, x, y, depth);
}

void par_bullet_enemy::contact_event(Instance& victim) {
  enemyBulletSpark(x, y, victim.depth - 1);
  instance_destroy();
}

void par_bullet_enemy::get_speed(double s) {
  const double a = direction * kPi / 180;
  xSpd = s * std::cos(a);
  // y grows downward, hence the minus: direction 90 at speed 2 gives ySpd -2, straight up.
  ySpd = -s * std::sin(a);
}

bool par_bullet_enemy::stepBase() {
  if (game_pause(*this)) return false;
  return removalChecks();
}

bool par_bullet_enemy::removalChecks() { return removeIfDone(*this); }

void par_bullet_barrage_enemy::create() {
  image_speed = 0;
  curve = 0;
  speed_previous = speed;
}

bool par_bullet_barrage_enemy::stepBase() {
  if (coreGlobal.gamePause) {
    // Stand still, keeping the speed for after the pause.
    if (speed != 0) {
      speed_previous = speed;
      speed = 0;
    }
    return false;
  }
  // Rebuilt from speed_previous, so a speed set from outside is overwritten here unless
  // speed_previous is set too. From 2 with accel 0.1 and a frame factor of 1 it becomes 2.1.
  speed = speed_previous + accel * coreGlobal.Delta_time;
  speed_previous = speed;
  direction += curve * coreGlobal.Delta_time;
  return removeIfDone(*this);
}

void par_bullet_barrage_enemy::endStep() {
  if (speed == 0) return;
  const double a = direction * kPi / 180;
  x += speed * std::cos(a);
  y -= speed * std::sin(a);
}

void par_bullet_barrage_enemy::contact_event(Instance& victim) {
  enemyBulletSpark(x, y, victim.depth - 1);
  instance_destroy();
}

}  // namespace fw::game
