#include "game/dungeon/dungeon_globals.hpp"

namespace fw::game {

DungeonGlobals dungeonGlobal;

double PassiveSkillLevels::level(std::string_view key) const {
  for (const auto& [k, n] : levels)
    if (k == key) return n;
  return 0;
}

void PassiveSkillLevels::set(std::string_view key, double n) {
  for (auto& [k, c] : levels)
    if (k == key) {
      c = n;
      return;
    }
  levels.emplace_back(std::string(key), n);
}

Value PassiveSkillLevels::toValue() const {
  Value r = Value::record();
  for (const auto& [k, n] : levels) r.rec().set(k, n);
  return r;
}

bool PassiveSkillLevels::fromValue(const Value& v, PassiveSkillLevels& out) {
  if (!v.isRecord()) return false;
  PassiveSkillLevels read;
  for (const auto& [k, n] : v.rec()) {
    if (!n.isNumber()) return false;
    read.levels.emplace_back(k, n.real());
  }
  out = std::move(read);
  return true;
}

void DungeonGlobals::bind(VarRegistry& r) {
  r.bind("dungeonLevel", &dungeonLevel);
  r.bind("AllPassiveSkills", &AllPassiveSkills);
  r.bind("skillsFunction", &skillsFunction);
  r.bind("allBullet", &allBullet);
  r.bind("Bullet_sub", &Bullet_sub);
  r.bind("addIngredient", &addIngredient);
  r.bind("addIngNotic", &addIngNotic);
  r.bind("hasAddIng", &hasAddIng);
}

}  // namespace fw::game
