#include "game/dungeon/enemies/enemy_objects.hpp"

#include "engine/runtime/object.hpp"
#include "game/dungeon/enemies/base/par_boss.hpp"
#include "game/dungeon/enemies/base/par_enemy.hpp"
#include "game/dungeon/world/generator/dungeon_room.hpp"

namespace fw::game {

void registerEnemyObjects() {
  objects().add<par_enemy>();
  objects().add<par_boss>();
  objects().add<obj_enemyCreat>();
}

}  // namespace fw::game
