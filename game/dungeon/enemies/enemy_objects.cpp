/*
 * Adds the enemy and bullet classes to the object registry and tags the scapegoat for the floor
 * builder.
 */
#include "game/dungeon/enemies/enemy_objects.hpp"

#include "engine/runtime/object.hpp"
#include "game/dungeon/enemies/base/par_boss.hpp"
#include "game/dungeon/enemies/base/par_enemy.hpp"
#include "game/dungeon/enemies/bullets/obj_bullet_enemy.hpp"
#include "game/dungeon/enemies/bullets/par_bullet_enemy.hpp"
#include "game/dungeon/enemies/kinds/scapegoat/obj_enemy_scapegoat.hpp"
#include "game/dungeon/world/generator/dungeon_room.hpp"

namespace fw::game {

void registerEnemyObjects() {
  objects().add<par_enemy>();
  objects().add<par_boss>();
  objects().add<obj_enemyCreat>();
  objects().add<obj_enemy_scapegoat>();
  // Stands ahead of obj_bullet_enemy, which derives from it; keep a parent above its children when
  // adding a kind.
  objects().add<par_bullet_enemy>();
  objects().add<par_bullet_barrage_enemy>();
  objects().add<obj_bullet_enemy>();
  // The tag goes by name, so the string must match the registered class.
  tagDungeonObject("obj_enemy_scapegoat", kTagEnemy | kTagWaitForActi);
}

}  // namespace fw::game
