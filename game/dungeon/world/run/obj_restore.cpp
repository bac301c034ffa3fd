/*
 * Makes health drops that are pulled in while the player is hurt: attract_condition switches the
 * pull, and the base's dropStep does the moving and calls contact_event on touch.
 */
#include "game/dungeon/world/run/obj_restore.hpp"

#include <algorithm>

#include "engine/runtime/assets.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/dungeon/combat/player/obj_player_dungeonGame.hpp"

namespace fw::game {

void obj_restore::create() {
  sprite_index = mask_index = keptSprite<"spr_restore">();
  shadowScale = 0.75;
  recovery = 1;
  par_item_drop::create();
  // These follow the base's create, which sets image_speed to 1 and may pick a random frame; set
  // before it, they would be overwritten.
  image_speed = 0;
  image_index = 0;
}

void obj_restore::attract_condition() {
  const obj_player_dungeonGame* p = dungeonPlayer();
  if (!p) return;
  if (!attract && p->Health < p->healthMax) attract = true;
  else if (attract && p->Health >= p->healthMax) attract = false;
}

bool obj_restore::contact_event() {
  // With health 2.5 of 3 and a recovery of 1, the result is 3 and not 3.5.
  if (obj_player_dungeonGame* p = dungeonPlayer()) p->Health = std::min(p->Health + recovery, p->healthMax);
  return true;
}

InstanceId create_restore(double x, double y) {
  return rt().instance_create_layer(x, y, "Instances", obj_restore::objectIndex());
}

}  // namespace fw::game
