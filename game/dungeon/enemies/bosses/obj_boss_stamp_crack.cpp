#include "game/dungeon/enemies/bosses/obj_boss_stamp_crack.hpp"

#include "engine/gfx/draw.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/dungeon/enemies/bosses/obj_boss_stamp.hpp"

namespace fw::game {

void StampCrack::create() {
  sprite_index = stampSprite(spriteName());
  image_speed = 0;
}

void StampCrack::step() {
  if (!disappear)
    if (const obj_boss_stamp* boss = stampBoss(); boss && releasedBy(boss->state())) disappear = true;
  if (!disappear) return;
  if (count > 0) {
    --count;
    return;
  }
  alpha -= alphaSpd;
  // Thirty steps of 1/30 leave a rounding crumb above 0: a mark that small is gone.
  if (alpha <= 1e-9) instance_destroy();
}

void StampCrack::draw() {
  if (sprite_index >= 0) draw_sprite_ext(sprite_index, 0, x, y, 1, 1, 0, image_blend, alpha);
}

}  // namespace fw::game
