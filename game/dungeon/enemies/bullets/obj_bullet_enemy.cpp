/*
 * Runs a bullet through a hold and a straight flight, with stepBase deciding first whether it
 * still exists. The hold ends by fixing direction once, and get_speed turns that into the x and y
 * speeds of the flight.
 */
#include "game/dungeon/enemies/bullets/obj_bullet_enemy.hpp"

#include "engine/collision/instance_shape.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/core_globals.hpp"
#include "game/dungeon/enemies/base/enemy_behaviour.hpp"

namespace fw::game {

void obj_bullet_enemy::create() {
  sprite_index = keptSprite<"spr_bullet_enemy">();
  mask_index = spr_emptyMask();
  image_speed = 0;
  target = keptObject<"obj_player_dungeonGame">();
}

void obj_bullet_enemy::step() {
  if (coreGlobal.gamePause) return;
  if (!stepBase()) return;
  if (state == 0) {
    mask_index = spr_emptyMask();
    // timer counts frame units, 60 to the second: a holdTime of 1 ends once timer reaches 60.
    if (timer >= holdTime * 60) {
      Runtime& r = runtime();
      Instance* t = target >= 0 ? r.find(r.instance_find(target, 0)) : nullptr;
      if (!t) {
        instance_destroy();
        return;
      }
      // The flying branch below tests state again, so the first move happens in this same step.
      state = 1;
      direction = point_direction(x, y, t->x, t->y);
    } else {
      timer += coreGlobal.Delta_time;
    }
  }
  if (state == 1) {
    // -1 drops the empty mask for the sprite's own, so the bullet can hit from here on.
    mask_index = -1;
    get_speed(moveSpd);
    x += xSpd * coreGlobal.Delta_time;
    y += ySpd * coreGlobal.Delta_time;
  }
  rot += rotSpd * coreGlobal.Delta_time;
  if (rot >= 360) rot = 0;
}

void obj_bullet_enemy::endStep() {
  const SpriteMeta* shooter = assets().sprite(keptSprite<"spr_enemy">());
  depth = -bbox_bottom(*this) - (shooter ? shooter->height : 0);
}

void obj_bullet_enemy::draw() {
  if (sprite_index >= 0) draw_sprite_ext(sprite_index, 0, x, y, image_xscale, image_yscale, rot, image_blend, image_alpha);
}

}  // namespace fw::game
