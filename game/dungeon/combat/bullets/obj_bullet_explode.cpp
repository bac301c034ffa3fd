/*
 * Runs the popping boba's explosion and smoke, both with hand-driven animation. The explosion
 * delegates its damage to a separate hitter instance, remembered by id and removed either when the
 * animation reaches frame 1 or in cleanUp(), whichever comes first.
 */
#include "game/dungeon/combat/bullets/obj_bullet_explode.hpp"

#include <algorithm>

#include "engine/gfx/draw.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/core_globals.hpp"

namespace fw::game {

void obj_bullet_explode::create() {
  if (sprite_index < 0) sprite_index = keptSprite<"spr_bullet_explode">();
  image_speed = 0;  // advanced by hand so a pause holds it
  image_index = 0;
}

void obj_bullet_explode::step() {
  if (coreGlobal.gamePause) return;
  // Waits for the first step because the creator sets Damage and scale only after create() has
  // run.
  if (!hitterMade) {
    hitterMade = true;
    if (auto* h = runtime().create<obj_bullet_explode_hitter>(x, y, "Instances")) {
      h->depth = depth;
      h->Damage = Damage;
      h->mask_index = sprite_index.get();
      h->image_xscale = image_xscale.get();
      h->image_yscale = image_yscale.get();
      hitter = h->id();
    }
  }
  const SpriteMeta* m = assets().sprite(sprite_index);
  // At the fallback of 30 and Delta_time 1 the index gains 0.5 a step, reaching 1 after two steps
  // and 11 after 22.
  const double fps = m && m->fps > 0 ? m->fps : 30;
  image_index += fps / 60 * coreGlobal.Delta_time;
  if (image_index >= 1 && hitter != kNoInstance) {
    runtime().destroy(hitter);
    hitter = kNoInstance;
  }
  if (image_index >= kEndFrame) instance_destroy();
}

void obj_bullet_explode::cleanUp() {
  // Covers a burst removed before frame 1, which would otherwise leave its hitter behind.
  if (hitter != kNoInstance) runtime().destroy(hitter);
  hitter = kNoInstance;
}

void obj_poppingSmok::create() {
  if (sprite_index < 0) sprite_index = keptSprite<"spr_poppingSmok">();
  image_speed = 0;
}

void obj_poppingSmok::step() {
  // Smoke keeps fading through a hit-stop.
  timer += coreGlobal.Delta_time / 60;
  const SpriteMeta* m = assets().sprite(sprite_index);
  const int frames = m ? std::max(1, m->frames) : 1;
  // Capped at the last frame since timer can reach countDown; six frames at 1.5 of 3 seconds show
  // index 3.
  image_index = std::min<double>(frames - 1, timer / countDown * frames);
  if (timer >= countDown) instance_destroy();
}

void obj_poppingSmok::draw() {
  if (sprite_index < 0) return;
  draw_sprite_ext(sprite_index, image_index, x, y, 1, 1, 0, c_white, std::max(0.0, (countDown - timer) / countDown / 2));
}

}  // namespace fw::game
