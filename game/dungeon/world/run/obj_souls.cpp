/*
 * Flies souls straight to the dungeon player, gaining speed on the way, and on touch adds their
 * worth to both the purse and the run's count before removing them.
 */
#include "game/dungeon/world/run/obj_souls.hpp"

#include <algorithm>

#include "engine/collision/instance_collision.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/audio/sfx.hpp"
#include "game/core/globals.hpp"
#include "game/dungeon/combat/player/obj_player_dungeonGame.hpp"
#include "game/dungeon/dungeon_globals.hpp"
#include "game/dungeon/world/run/obj_dungeonGame.hpp"
#include "game/dungeon/world/run/par_item_drop.hpp"
#include "game/ui/ui_globals.hpp"

namespace fw::game {

void obj_souls::create() {
  // A sprite given at creation is kept; the usual one fills in only when none is set.
  if (sprite_index < 0) sprite_index = keptSprite<"spr_souls">();
}

void obj_souls::step() {
  if (game_pause(*this)) return;
  obj_player_dungeonGame* p = dungeonPlayer();
  if (!p) {
    target = kNoInstance;
    spd = 0;
    return;
  }
  target = p->id();
  const double d = coreGlobal.Delta_time;
  // With a Delta_time of 1 the top speed of 4 is reached on the 134th step. Delta_time scales both
  // the gain here and the distance below.
  spd = std::min(spd + acc * d, maxSpd);
  // move_toward lands on the player instead of overshooting, so fast souls do not swing back and
  // forth around them.
  move_toward(*this, p->x, p->y, spd * d);
  if (place_meeting(*this, x, y, p->id())) {
    uiGlobal.souls += souls;
    dungeonGlobal.getSouls += souls;
    play_sfx_layered(keptSound<"sfx_pickUp_souls">());
    runtime().destroy(id());
  }
}

InstanceId create_souls(double x, double y, double souls) {
  Record v;
  v.set("souls", souls);
  return rt().instance_create_layer(x, y, "Instances", obj_souls::objectIndex(), &v);
}

}  // namespace fw::game
