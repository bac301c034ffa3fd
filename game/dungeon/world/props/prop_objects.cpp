/*
 * Adds the furnishing's object types to the object registry, directly or through the furniture's
 * and the lamps' own functions.
 */
#include "game/dungeon/world/props/prop_objects.hpp"

#include "engine/runtime/object.hpp"
#include "game/dungeon/world/props/breakable_props.hpp"
#include "game/dungeon/world/props/dungeon_lamps.hpp"
#include "game/dungeon/world/props/furniture.hpp"
#include "game/dungeon/world/props/obj_bomb.hpp"
#include "game/dungeon/world/props/par_destructibleWall.hpp"
#include "game/dungeon/world/props/par_solidWall.hpp"
#include "game/dungeon/world/props/speed_down_terrain.hpp"

namespace fw::game {

void registerDungeonPropObjects() {
  // The walls are added base first: par_solidWall, then par_destructibleWall, then the breakable
  // kinds. A new kind belongs after its base.
  objects().add<par_solidWall>();
  objects().add<par_destructibleWall>();
  objects().add<par_breakableProp>();
  objects().add<obj_partitionWall_2>();
  objects().add<obj_crate>();
  objects().add<obj_box>();
  objects().add<obj_fishTank_dungeon>();
  objects().add<obj_chair_dungeon>();
  objects().add<obj_bomb>();
  objects().add<obj_explode>();
  objects().add<par_speedDown_terrain>();
  objects().add<par_speedDownAll_terrain>();
  objects().add<par_speedDownPlayer_terrain>();
  // The furniture pieces derive from par_solidWall, which is already added at this point.
  registerFurnitureObjects();
  registerLampObjects();
}

}  // namespace fw::game
