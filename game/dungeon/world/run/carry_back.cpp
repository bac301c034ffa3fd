/*
 * Looks up the row for the way a run ended and applies it to the task counter, the equipped bullet
 * and the passive skills.
 */
#include "game/dungeon/world/run/carry_back.hpp"

#include <string>

#include "game/core/contracts/quests.hpp"
#include "game/dungeon/dungeon_globals.hpp"

namespace fw::game {

const CarryBack& carryBackOf(RunEnd end) {
  for (const CarryBack& row : kCarryBack)
    if (row.end == end) return row;
  // An end without a row counts as the first one, exit.
  return kCarryBack[0];
}

void carry_back(RunEnd end) {
  const CarryBack& row = carryBackOf(end);
  if (row.countsRun) setTaskCounter(kRunCounter);
  if (!row.keepsBullet) dungeonGlobal.Bullet = std::string(kStartingBullet);
  if (!row.keepsSkills) dungeonGlobal.curPassiveSkills = PassiveSkillLevels{};
}

}  // namespace fw::game
