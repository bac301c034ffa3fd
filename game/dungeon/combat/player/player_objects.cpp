/*
 * Puts seven object types into the registry that objects() returns, in one call: first the dungeon
 * player with its creater and hurt effect, then the item drop base and the ingredient, restore and
 * souls pickups.
 */
#include "game/dungeon/combat/player/player_objects.hpp"

#include "engine/runtime/object.hpp"
#include "game/dungeon/combat/player/obj_playerCreater.hpp"
#include "game/dungeon/combat/player/obj_player_dungeonGame.hpp"
#include "game/dungeon/world/run/obj_item_ingredient.hpp"
#include "game/dungeon/world/run/obj_restore.hpp"
#include "game/dungeon/world/run/obj_souls.hpp"
#include "game/dungeon/world/run/par_item_drop.hpp"

namespace fw::game {

void registerDungeonPlayerObjects() {
  objects().add<obj_player_dungeonGame>();
  objects().add<obj_playerCreater>();
  objects().add<obj_hurtEffect_player>();
  objects().add<par_item_drop>();
  objects().add<obj_item_ingredient>();
  objects().add<obj_restore>();
  objects().add<obj_souls>();
}

}  // namespace fw::game
