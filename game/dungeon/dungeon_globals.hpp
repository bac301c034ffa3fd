#pragma once
// Run state of the night's dungeon: the level row, passive skills, bullets, the ingredient
// rewards and the boss flags. Seeded by the dungeon module (dungeon/module.cpp) from the save.
#include <string>
#include <vector>

#include "engine/core/value.hpp"
#include "engine/vars/registry.hpp"

namespace fw::game {

struct DungeonGlobals {
  std::string dungeonLevel = "34";
  Value AllPassiveSkills = Value::record();
  Value skillsFunction = Value::record();
  Value curPassiveSkills = Value::record();
  Value allBullet = Value::record();
  std::vector<std::string> usableBullet;
  std::string Bullet = "bullet_boba";
  std::string Bullet_sub = "bullet_liquid";
  double addIngIndex = -1;
  Value addIngredient = Value::array();
  Value addIngNotic = Value::array();
  bool hasAddIng = false;
  double hasBoss = 0, defeatBoss = 0, defeatBossGuideUI = 0;

  void bind(VarRegistry& r);
};

extern DungeonGlobals dungeonGlobal;

}  // namespace fw::game
