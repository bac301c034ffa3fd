#include "game/dungeon/dungeon_globals.hpp"

namespace fw::game {

DungeonGlobals dungeonGlobal;

void DungeonGlobals::bind(VarRegistry& r) {
  r.bind("dungeonLevel", &dungeonLevel);
  r.bind("AllPassiveSkills", &AllPassiveSkills);
  r.bind("skillsFunction", &skillsFunction);
  r.bind("curPassiveSkills", &curPassiveSkills);
  r.bind("allBullet", &allBullet);
  r.bind("usableBullet", &usableBullet);
  r.bind("Bullet", &Bullet);
  r.bind("Bullet_sub", &Bullet_sub);
  r.bind("addIngIndex", &addIngIndex);
  r.bind("addIngredient", &addIngredient);
  r.bind("addIngNotic", &addIngNotic);
  r.bind("hasAddIng", &hasAddIng);
  r.bind("hasBoss", &hasBoss);
  r.bind("defeatBoss", &defeatBoss);
  r.bind("defeatBossGuideUI", &defeatBossGuideUI);
}

}  // namespace fw::game
