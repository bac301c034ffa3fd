#pragma once
// par_boss: the parent of the bosses. A boss drops nothing: its destroy is the room's
// bookkeeping alone (enemy_delete), so it still clears its room and counts as defeated.
#include "game/dungeon/enemies/base/par_enemy.hpp"

namespace fw::game {

class par_boss : public par_enemy {
  FW_OBJECT(par_boss, par_enemy)
 public:
  void destroyEvent() override;
};

// obj_enemyCreat: a placeable marker with no behaviour but its depth, kept one unit behind
// an enemy whose box ends on the same line.
class obj_enemyCreat : public Instance {
  FW_OBJECT(obj_enemyCreat, Instance)
 public:
  void endStep() override;
};

}  // namespace fw::game
