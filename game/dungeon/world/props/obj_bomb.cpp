/*
 * Breaks a prop into a blast that does the actual harm. The prop finds its hits with the base's
 * takeHits, and the hit that uses up its Health leads to event_dead, which creates the blast and
 * hands over Damage and KnockbackSpd. The blast waits for its first unpaused step to lay a
 * separate damage area, because those two values arrive only after it has been created.
 */
#include "game/dungeon/world/props/obj_bomb.hpp"

#include <cmath>

#include "engine/runtime/assets.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/core_globals.hpp"
#include "game/core/display/o_vorn_cam.hpp"
#include "game/dungeon/world/run/damage.hpp"
#include "game/dungeon/world/run/dungeon_sounds.hpp"
#include "game/dungeon/world/run/obj_dungeonGame.hpp"

namespace fw::game {

namespace {

constexpr int kBangPriority = 2;

}  // namespace

void obj_bomb::create() {
  par_breakableProp::create();
  sprite_index = keptSprite<"spr_bomb">();
  image_index = 0;
}

void obj_bomb::step() {
  if (coreGlobal.gamePause) return;
  takeHits();  // a bomb keeps no Health test and makes no sound of its own on a hit
}

void obj_bomb::hurt_event(Instance& hitter) {
  par_destructibleWall::hurt_event(hitter);
  // The base call has already lowered Health, so this shows the new state: with maxHealth 4, 3
  // left and 4 frames, (4 - 3) / 4 * 4 gives frame 1.
  image_index = std::floor(prop_damage_frame(maxHealth, Health, frameCount(), true));
}

void obj_bomb::event_dead() {
  freePathCells(true);
  const SpriteMeta* m = assets().sprite(sprite_index);
  const double half = m ? m->width / 2.0 : 0;
  Runtime& r = runtime();
  const int layer = r.layer_get_id("Top_Effect");
  // Without the layer, the blast goes one depth unit in front of the bomb.
  const InstanceId e = layer >= 0 ? r.instance_create_layer(x + half, y - half, layer, obj_explode::objectIndex())
                                  : r.instance_create_depth(x + half, y - half, depth - 1, obj_explode::objectIndex());
  if (auto* blast = dynamic_cast<obj_explode*>(r.find(e))) {
    blast->Damage = Damage;
    blast->KnockbackSpd = KnockbackSpd;
  }
  isDead = true;
  instance_destroy();
}

void obj_bomb::destroyEvent() { audio_play_at_priority("sfx_explosion", kBangPriority); }

void obj_explode::create() {
  sprite_index = keptSprite<"spr_explode">();
  image_index = 0;
  game_pause_timer(kHitStop);
  cream_shake(kShake);
}

void obj_explode::step() {
  if (game_pause(*this)) return;
  Runtime& r = runtime();
  if (!isCreat) {
    // Set before the area is made, so a blast never tries twice.
    isCreat = true;
    const InstanceId a = r.instance_create_depth(x, y, depth, par_hurtAll::objectIndex());
    if (auto* area = dynamic_cast<DungeonHitter*>(r.find(a))) {
      area->Damage = Damage;
      area->KnockbackSpd = KnockbackSpd;
      area->mask_index = sprite_index;
      area->visible = false;
      inst = a;
    }
  }
  if (image_index >= 1 && r.exists(inst)) {
    r.destroy(inst);
    // Cleared so that neither a later step nor cleanUp acts on the old id.
    inst = InstanceId();
  }
  const SpriteMeta* m = assets().sprite(sprite_index);
  if (!m || image_index >= m->frames - 1) instance_destroy();
}

void obj_explode::cleanUp() {
  // Takes the area along when the blast goes before frame 1 removed it.
  if (runtime().exists(inst)) runtime().destroy(inst);
}

}  // namespace fw::game
