/*
 * Puts the dungeon player into the room and fades out a full-view hurt picture. The marker spawns
 * the player during its own create and destroys itself on its first step. The hurt picture loses
 * alpha each unpaused step until it destroys itself.
 */
#include "game/dungeon/combat/player/obj_playerCreater.hpp"

#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/globals.hpp"
#include "game/dungeon/combat/player/obj_player_dungeonGame.hpp"

namespace fw::game {

void obj_playerCreater::create() {
  runtime().instance_create_layer(x, y, "Instances", obj_player_dungeonGame::objectIndex());
}

void obj_playerCreater::step() { runtime().destroy(id()); }

void obj_hurtEffect_player::create() {
  depth = -9998;
  image_alpha = kStartAlpha;
  sprite_index = keptSprite<"spr_hurtEffect_player">();
  if (sprite_index < 0) log::debugf("obj_hurtEffect_player: no sprite \"spr_hurtEffect_player\"; the hurt edge shows nothing");
}

void obj_hurtEffect_player::step() {
  if (coreGlobal.gamePause) return;
  // 0.65 / 20 takes 0.0325 per frame unit: with Delta_time 1, alpha is 0.6175 after one step and
  // 0.325 after ten.
  image_alpha -= kStartAlpha / kFrames * coreGlobal.Delta_time;
  // Twenty equal steps reach 0 only up to rounding.
  if (image_alpha <= 1e-9) runtime().destroy(id());
}

void obj_hurtEffect_player::draw() {
  if (sprite_index < 0 || image_alpha <= 0) return;
  draw_sprite_ext(sprite_index, 0, coreGlobal._cam_X, coreGlobal._cam_Y, 1, 1, 0, static_cast<Colour>(image_blend),
                  image_alpha);
}

}  // namespace fw::game
