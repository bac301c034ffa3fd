/*
 * Turns owned skill levels into bullet modifiers through one table of key and function pairs.
 * Scripts and C++ both end in applySkillEffect, which looks the key up and guards the level before
 * the effect runs. Effects only add to what is already there, so a full rebuild resets the
 * modifiers first, while a script call stacks on the current ones.
 */
#include "game/dungeon/combat/weapons/passive_skills.hpp"

#include <cmath>

#include "engine/core/log.hpp"

namespace fw::game {

namespace {

using Effect = void (*)(AttributePromotion&, int level);

struct SkillEffect {
  const char* key;
  Effect apply;
};

// Spread of the pattern bullets by strand level 1..5, degrees.
constexpr double kStrandSpread[] = {30, 30, 45, 45, 60};

// Bonuses are linear in the level: from neutral 1, bullet_dmg_up at level 3 gives damage 1 + 0.2 *
// 3 = 1.6, and bullet_frequency_up gives fireCD 1 - 0.3 = 0.7.
const SkillEffect kEffects[] = {
    {"bullet_size_up", [](AttributePromotion& a, int l) { a.bulletSize += 0.2 * l; }},
    {"bullet_speed_up",
     [](AttributePromotion& a, int l) {
       // The petal's pattern keeps its own pace.
       if (dungeonGlobal.Bullet != "bullet_sakuraPetal") a.bulletSpd += 0.6 * l;
     }},
    {"bullet_dmg_up", [](AttributePromotion& a, int l) { a.damage += 0.2 * l; }},
    {"bullet_frequency_up", [](AttributePromotion& a, int l) { a.fireCD -= 0.1 * l; }},
    {"bullet_range_up", [](AttributePromotion& a, int l) { a.bulletRange += 0.2 * l; }},
    {"bullet_range&speed_up",
     [](AttributePromotion& a, int l) {
       // The hook is tested first because calling an empty std::function throws.
       if (gunHooks().bulletName && gunHooks().bulletName() == "bullet_boomerang") a.bulletSpd += 0.2 * l;
     }},
    {"bullet_strand_up",
     [](AttributePromotion& a, int l) {
       a.bulletStrands += l;
       // Assigned, not added, and indexed without a check: l must be 1 to 5, which
       // applySkillEffect ensures.
       a.bulletSpread = kStrandSpread[l - 1];
     }},
    {"bounce_amount_up", [](AttributePromotion& a, int l) { a.reboundTime += l; }},
    {"bullet_count_up", [](AttributePromotion& a, int l) { a.bulletCapacity += l; }},
};

const SkillEffect* findEffect(std::string_view key) {
  for (const SkillEffect& e : kEffects)
    if (key == e.key) return &e;
  return nullptr;
}

}  // namespace

GunHooks& gunHooks() {
  static GunHooks hooks;
  return hooks;
}

bool applySkillEffect(std::string_view key, double level, AttributePromotion& into) {
  const SkillEffect* e = findEffect(key);
  if (!e) return false;
  // Level 2.5 fails the floor test and adds nothing, yet the answer is still true, because the
  // result only says whether the key is known.
  if (level >= 1 && level <= 5 && level == std::floor(level)) e->apply(into, static_cast<int>(level));
  return true;
}

void skillsFunction_init() {
  for (const SkillEffect& e : kEffects) {
    // The lambda keeps its own copy of the key, as it outlives this loop.
    std::string key = e.key;
    // For scripts: applies the effect at the level given onto the run's modifiers.
    dungeonGlobal.skillsFunction.rec().set(key, Value::function(key, [key](std::span<const Value> args) {
      applySkillEffect(key, args.empty() ? 0 : args[0].real(), dungeonGlobal.attributePromotion);
      return Value();
    }));
  }
}

void attributePromotion_init() { dungeonGlobal.attributePromotion = AttributePromotion{}; }

void curPassiveSkills_execute() {
  // Without this reset a second run would count every skill twice: damage at level 2 would go from
  // 1.4 to 1.8.
  attributePromotion_init();
  for (const auto& [key, level] : dungeonGlobal.curPassiveSkills.levels)
    if (!applySkillEffect(key, level, dungeonGlobal.attributePromotion))
      log::debugf("passive skills: \"{}\" has no effect; skipped", key);
  // Comes after the loop so that the gun sees the finished modifiers.
  if (gunHooks().rereadBulletKind) gunHooks().rereadBulletKind();
}

void curPassiveSkills_add(std::string_view key) {
  PassiveSkillLevels& cur = dungeonGlobal.curPassiveSkills;
  double maxLevel = 5;
  const Value rec = dungeonGlobal.AllPassiveSkills.get(key);
  if (rec.isRecord() && rec.get("maxLevel").isNumber()) maxLevel = rec.get("maxLevel").real();
  bool owned = false;
  // Looks for the entry itself, since level() answers 0 both for a missing skill and for one
  // listed at 0.
  for (const auto& [k, n] : cur.levels) owned = owned || k == key;
  if (!owned)
    cur.set(key, 1);
  else if (cur.level(key) < maxLevel)
    cur.set(key, cur.level(key) + 1);
  // Runs even when the skill was already at its maximum and no level changed.
  curPassiveSkills_execute();
}

}  // namespace fw::game
