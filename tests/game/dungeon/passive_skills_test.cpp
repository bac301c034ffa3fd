// The run's passive-skill levels are typed in C++ and a record of numbers to scripts, dumps
// and the save: the registry hands out a copy, takes a record of numbers whole and refuses
// anything else without touching the levels.
#include <gtest/gtest.h>

#include "engine/vars/registry.hpp"
#include "game/core/globals.hpp"
#include "game/core/module.hpp"
#include "game/dungeon/dungeon_globals.hpp"
#include "game/modules.hpp"

namespace g = fw::game;
using fw::Value;

TEST(PassiveSkillLevels, TheRegistryTakesARecordOfNumbersAndRefusesTheRest) {
  // The levels are a saved row: the registry binds them from the dungeon's table.
  g::installGameModules();
  g::registerGlobals();
  g::DungeonGlobals& d = g::dungeonGlobal;
  d.curPassiveSkills = {};
  d.curPassiveSkills.set("bullet_size_up", 2);
  d.curPassiveSkills.set("bullet_dmg_up", 1);
  d.curPassiveSkills.set("bullet_size_up", 3);
  fw::VarRegistry& r = g::globalRegistry();
  Value seen = r.get("curPassiveSkills");
  ASSERT_TRUE(seen.isRecord());
  ASSERT_EQ(seen.rec().size(), 2u);
  EXPECT_EQ(seen.rec().begin()->first, "bullet_size_up");
  EXPECT_EQ(seen.get("bullet_size_up").real(), 3);
  seen.rec().set("bullet_size_up", 9);  // a copy
  EXPECT_EQ(d.curPassiveSkills.level("bullet_size_up"), 3);
  EXPECT_EQ(d.curPassiveSkills.level("bounce_amount_up"), 0);

  Value bad = Value::record();
  bad.rec().set("bullet_size_up", "max");
  for (const Value& refused : {Value("x"), Value::array(), bad}) {
    EXPECT_FALSE(r.set("curPassiveSkills", refused)) << refused.debugString();
    EXPECT_EQ(d.curPassiveSkills.level("bullet_dmg_up"), 1);
  }
  Value next = Value::record();
  next.rec().set("bullet_range_up", 4);
  EXPECT_TRUE(r.set("curPassiveSkills", next));
  ASSERT_EQ(d.curPassiveSkills.levels.size(), 1u);
  EXPECT_EQ(d.curPassiveSkills.level("bullet_range_up"), 4);
  g::resetGlobals();
  g::installModules({});
}
