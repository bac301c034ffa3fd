/*
 * Holds the single run state object and the conversions between its typed members and the script
 * values that stand for them. Each toValue builds a fresh record, so changing that record does not
 * touch the run state. The readers work on a local copy and assign it only once the whole value
 * has passed, so a refused value leaves the target as it was. bind connects these conversions to
 * the variable names that scripts use.
 */
#include "game/dungeon/dungeon_globals.hpp"

namespace fw::game {

DungeonGlobals dungeonGlobal;

double PassiveSkillLevels::level(std::string_view key) const {
  for (const auto& [k, n] : levels)
    if (k == key) return n;
  return 0;
}

// Changing a listed skill keeps its place, so the order stays that of first insertion. No range is
// checked here; limits on the level are up to the caller.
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
    // One bad member refuses the whole record, including the levels already read.
    if (!n.isNumber()) return false;
    read.levels.emplace_back(k, n.real());
  }
  out = std::move(read);
  return true;
}

// Each row is key, object, sprite. The name key is derived: "bullet_boba" gives
// "bullet_boba_name", and only the liquid shot borrows another kind's. Objects and sprites need
// not match the key, as with the coconut jelly, which fires the boomerang object.
BulletKinds BulletKinds::shipped() {
  const char* rows[][3] = {{"bullet_boba", "obj_bullet_boba", "spr_bullet_boba"},
                           {"bullet_bigBoba", "obj_bullet_bigBoba", "spr_bullet_bigBoba"},
                           {"bullet_bobo", "obj_bullet_bobo", "spr_bullet_bobo"},
                           {"bullet_sago", "obj_bullet_sago", "spr_bullet_sago"},
                           {"bullet_poppingBoba", "obj_bullet_poppingBoba", "spr_bullet_boba"},
                           {"bullet_coconutJelly", "obj_bullet_boomerang", "spr_bullet_coconutJelly"},
                           {"bullet_redbean", "obj_bullet_redbean", "spr_bullet_redbean"},
                           {"bullet_sakuraPetal", "obj_bullet_sakuraPetal", "spr_bullet_sakuraPetal"},
                           {"bullet_liquid", "obj_bullet_liquid", "spr_bullet_sakuraPetal"}};
  BulletKinds out;
  for (const auto& r : rows) {
    const std::string key = r[0];
    out.kinds.push_back({key, r[1], r[2], key == "bullet_liquid" ? "bullet_sakuraPetal_name" : key + "_name"});
  }
  return out;
}

// The pointer leads into the kinds vector, so it must not be kept across a change or replacement
// of the table.
const BulletKind* BulletKinds::find(std::string_view key) const {
  for (const BulletKind& k : kinds)
    if (k.key == key) return &k;
  return nullptr;
}

Value BulletKinds::toValue() const {
  Value r = Value::record();
  for (const BulletKind& k : kinds) r.rec().set(k.key, Value::array({k.object, k.sprite, k.nameKey}));
  return r;
}

bool BulletKinds::fromValue(const Value& v, BulletKinds& out) {
  if (!v.isRecord()) return false;
  BulletKinds read;
  for (const auto& [key, e] : v.rec()) {
    // The size is tested before the elements are read, which makes the three indexed reads below
    // valid.
    if (!e.isArray() || e.arr().size() != 3) return false;
    for (const Value& text : e.arr())
      if (!text.isString()) return false;
    read.kinds.push_back({key, e.arr()[0].str(), e.arr()[1].str(), e.arr()[2].str()});
  }
  out = std::move(read);
  return true;
}

Value AttributePromotion::toValue() const {
  Value r = Value::record();
  r.rec().set("damage", damage);
  r.rec().set("fireCD", fireCD);
  r.rec().set("bulletSpd", bulletSpd);
  r.rec().set("bulletRange", bulletRange);
  r.rec().set("reboundTime", reboundTime);
  r.rec().set("bulletSize", bulletSize);
  r.rec().set("bulletStrands", bulletStrands);
  r.rec().set("bulletSpread", bulletSpread);
  r.rec().set("bulletCapacity", bulletCapacity);
  r.rec().set("freeze", freeze);
  r.rec().set("burn", burn);
  return r;
}

// Members the record does not name keep their current values: {damage: 2} changes damage alone.
// With {damage: 2, other: 1} the unknown key refuses everything, and damage stays unchanged too.
bool AttributePromotion::merge(const Value& v) {
  if (!v.isRecord()) return false;
  AttributePromotion next = *this;
  struct Number {
    const char* key;
    double* field;
  };
  // The pointers lead into the copy, not into this object, so an early return drops whatever was
  // already written. A new numeric modifier needs a row here and in toValue, or merge will refuse
  // its name.
  const Number numbers[] = {{"damage", &next.damage},           {"fireCD", &next.fireCD},
                            {"bulletSpd", &next.bulletSpd},     {"bulletRange", &next.bulletRange},
                            {"reboundTime", &next.reboundTime}, {"bulletSize", &next.bulletSize},
                            {"bulletStrands", &next.bulletStrands}, {"bulletSpread", &next.bulletSpread},
                            {"bulletCapacity", &next.bulletCapacity}};
  for (const auto& [key, member] : v.rec()) {
    bool known = false;
    for (const Number& n : numbers)
      if (key == n.key) {
        if (!member.isReal()) return false;
        *n.field = member.real();
        known = true;
      }
    // The flags take any number and store its truth value, so 1 sets freeze and 0 clears it.
    if (key == "freeze" || key == "burn") {
      if (!member.isNumber()) return false;
      (key == "freeze" ? next.freeze : next.burn) = member.truthy();
      known = true;
    }
    if (!known) return false;
  }
  *this = next;
  return true;
}

void DungeonGlobals::bind(VarRegistry& r) {
  r.bind("dungeonLevel", &dungeonLevel);
  r.bind("AllPassiveSkills", &AllPassiveSkills);
  r.bind("skillsFunction", &skillsFunction);
  // Typed members go through a getter and setter pair. Writing allBullet replaces the whole table,
  // while writing attributePromotion further down merges into the current modifiers.
  r.bindCustom(
      "allBullet", [this] { return allBullet.toValue(); },
      [this](const Value& v) { return BulletKinds::fromValue(v, allBullet); });
  r.bind("Bullet_sub", &Bullet_sub);
  r.bind("addIngredient", &addIngredient);
  r.bind("addIngNotic", &addIngNotic);
  r.bind("hasAddIng", &hasAddIng);
  r.bind("GameTime_dungeon", &GameTime_dungeon);
  r.bind("dungeonGetIngredients", &dungeonGetIngredients);
  r.bind("enemyDefeat", &enemyDefeat);
  r.bind("enemyCount", &enemyCount);
  r.bind("clearRooms", &clearRooms);
  r.bind("getSouls", &getSouls);
  r.bind("knockbackCD", &knockbackCD);
  r.bindCustom(
      "attributePromotion", [this] { return attributePromotion.toValue(); },
      [this](const Value& v) { return attributePromotion.merge(v); });
}

}  // namespace fw::game
