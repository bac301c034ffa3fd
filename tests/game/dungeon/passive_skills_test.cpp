// The run's passive-skill levels are typed in C++ and a record of numbers to scripts, dumps
// and the save: the registry hands out a copy, takes a record of numbers whole and refuses
// anything else without touching the levels.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/vars/registry.hpp"
#include "game/dungeon/combat/weapons/passive_skills.hpp"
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

namespace {
struct SkillCase {
  const char* key;
  double level;
  g::AttributePromotion expected;
};
g::AttributePromotion with(void (*f)(g::AttributePromotion&)) {
  g::AttributePromotion a;
  f(a);
  return a;
}
}  // namespace

class SkillLevels : public ::testing::TestWithParam<SkillCase> {};

// Each owned skill adds the bonus of its level once; levels outside 1..5 add nothing.
TEST_P(SkillLevels, RebuildTheModifiersFromNeutral) {
  g::dungeonGlobal = g::DungeonGlobals{};
  g::dungeonGlobal.attributePromotion.damage = 9;  // left over from before: rebuilt from neutral
  g::dungeonGlobal.curPassiveSkills.set(GetParam().key, GetParam().level);
  g::curPassiveSkills_execute();
  EXPECT_EQ(g::dungeonGlobal.attributePromotion, GetParam().expected) << GetParam().key << " " << GetParam().level;
  g::dungeonGlobal = g::DungeonGlobals{};
}

INSTANTIATE_TEST_SUITE_P(
    Table, SkillLevels,
    ::testing::Values(
        SkillCase{"bullet_size_up", 0, {}}, SkillCase{"bullet_size_up", 6, {}}, SkillCase{"bullet_size_up", 2.5, {}},
        SkillCase{"bullet_size_up", 5, with([](auto& a) { a.bulletSize = 2; })},
        SkillCase{"bullet_frequency_up", 5, with([](auto& a) { a.fireCD = 0.5; })},
        SkillCase{"bullet_dmg_up", 1, with([](auto& a) { a.damage = 1.2; })},
        SkillCase{"bullet_speed_up", 2, with([](auto& a) { a.bulletSpd = 1 + 1.2; })},
        SkillCase{"bullet_range_up", 3, with([](auto& a) { a.bulletRange = 1 + 0.6000000000000001; })},
        SkillCase{"bullet_strand_up", 1, with([](auto& a) { a.bulletStrands = 1, a.bulletSpread = 30; })},
        SkillCase{"bullet_strand_up", 3, with([](auto& a) { a.bulletStrands = 3, a.bulletSpread = 45; })},
        SkillCase{"bullet_strand_up", 5, with([](auto& a) { a.bulletStrands = 5, a.bulletSpread = 60; })},
        SkillCase{"bounce_amount_up", 4, with([](auto& a) { a.reboundTime = 4; })},
        SkillCase{"bullet_count_up", 2, with([](auto& a) { a.bulletCapacity = 2; })},
        // Only while the gun fires the boomerang, which no gun does yet.
        SkillCase{"bullet_range&speed_up", 5, {}}));

TEST(PassiveSkills, ThePetalKeepsItsSpeedUntilAnotherBulletIsEquipped) {
  g::dungeonGlobal = g::DungeonGlobals{};
  g::dungeonGlobal.curPassiveSkills.set("bullet_speed_up", 5);
  g::dungeonGlobal.Bullet = "bullet_sakuraPetal";
  g::curPassiveSkills_execute();
  EXPECT_EQ(g::dungeonGlobal.attributePromotion.bulletSpd, 1);
  g::dungeonGlobal.Bullet = "bullet_redbean";
  g::curPassiveSkills_execute();
  EXPECT_EQ(g::dungeonGlobal.attributePromotion.bulletSpd, 4);
  g::dungeonGlobal = g::DungeonGlobals{};
}

TEST(PassiveSkills, AddingRaisesToTheCapAndAlwaysReapplies) {
  g::dungeonGlobal = g::DungeonGlobals{};
  int rereads = 0;
  g::gunHooks().rereadBulletKind = [&] { ++rereads; };
  g::curPassiveSkills_add("bullet_size_up");
  EXPECT_EQ(g::dungeonGlobal.curPassiveSkills.level("bullet_size_up"), 1) << "a skill not owned starts at 1";
  for (int i = 0; i < 6; ++i) g::curPassiveSkills_add("bullet_size_up");
  EXPECT_EQ(g::dungeonGlobal.curPassiveSkills.level("bullet_size_up"), 5);
  EXPECT_EQ(g::dungeonGlobal.attributePromotion.bulletSize, 2);
  EXPECT_EQ(rereads, 7) << "the gun re-reads its kind after every add, at the cap too";
  g::gunHooks() = {};

  // A saved key with no effect is skipped with a line; the others still apply.
  g::dungeonGlobal.curPassiveSkills.set("bullet_homing_up", 3);
  fw::log::LogCapture log;
  g::curPassiveSkills_execute();
  EXPECT_TRUE(log.contains("\"bullet_homing_up\" has no effect"));
  EXPECT_EQ(g::dungeonGlobal.attributePromotion.bulletSize, 2);
  g::dungeonGlobal = g::DungeonGlobals{};
}
