/*
 * Adds the fight's types to the shared object table, then tags the boss alone for the floor
 * builder.
 */
#include "game/dungeon/enemies/bosses/boss_stamp_objects.hpp"

#include "engine/runtime/object.hpp"
#include "game/dungeon/enemies/bosses/obj_boss_stamp.hpp"
#include "game/dungeon/enemies/bosses/obj_boss_stamp_crack.hpp"
#include "game/dungeon/enemies/bosses/obj_drawShadow.hpp"
#include "game/dungeon/enemies/bosses/obj_stamp.hpp"
#include "game/dungeon/enemies/bosses/par_boss_stamp_hands.hpp"
#include "game/dungeon/enemies/bosses/par_stamp_hands.hpp"
#include "game/dungeon/world/generator/dungeon_room.hpp"

namespace fw::game {

void registerBossStampObjects() {
  objects().add<obj_boss_stamp>();
  objects().add<obj_boss_stamp_leftHand>();
  objects().add<obj_boss_stamp_rightHand>();
  objects().add<obj_boss_stamp_crack>();
  objects().add<obj_boss_stamp_leftHandCrack>();
  objects().add<obj_boss_stamp_rightHandCrack>();
  objects().add<obj_boss_drawShadow>();
  objects().add<obj_drawShadow>();
  objects().add<obj_stamp>();
  objects().add<obj_stamp_leftHand>();
  objects().add<obj_stamp_rightHand>();
  // The gloves, shadow and crack need no tag here, as the boss makes them itself while it runs.
  // The name is plain text, so renaming the class does not change it.
  tagDungeonObject("obj_boss_stamp", kTagEnemy | kTagWaitForActi);
}

}  // namespace fw::game
