#pragma once
// Run state of the night's dungeon: the level row, passive skills, bullets, the ingredient
// rewards and the boss flags. Seeded by the dungeon module (dungeon/module.cpp) from the save.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <memory>

#include "engine/core/value.hpp"
#include "engine/grid/path_grid.hpp"
#include "engine/runtime/ids.hpp"
#include "engine/vars/registry.hpp"

namespace fw::game {

// The run's passive skills: a level per skill key, in the order the save lists them. Scripts,
// dumps and the save see a record of numbers.
struct PassiveSkillLevels {
  std::vector<std::pair<std::string, double>> levels;

  double level(std::string_view key) const;  // 0 for a skill not listed
  void set(std::string_view key, double n);   // appends a skill not yet listed
  Value toValue() const;
  // A record of numbers; anything else (or a member that is not a number) is refused.
  static bool fromValue(const Value& v, PassiveSkillLevels& out);
};

// A kind of bullet the guns fire: its key ("bullet_boba"), the object a shot makes, the
// sprite it shows and the localisation key of its name. Scripts and dumps see the kinds as
// a record, key -> [object, sprite, name key].
struct BulletKind {
  std::string key, object, sprite, nameKey;
  friend bool operator==(const BulletKind&, const BulletKind&) = default;
};

struct BulletKinds {
  std::vector<BulletKind> kinds;  // in the order the run lists them

  // The game's kinds, in the order a new run lists them (the liquid shot shows the sakura
  // petal's picture and name).
  static BulletKinds shipped();
  const BulletKind* find(std::string_view key) const;  // none for an unknown key
  Value toValue() const;
  // A record of [object, sprite, name key] texts; anything else is refused.
  static bool fromValue(const Value& v, BulletKinds& out);
};

// The run's bullet modifiers, rebuilt from neutral whenever the passive skills are applied;
// the bullets only read them.
struct AttributePromotion {
  double damage = 1, fireCD = 1, bulletSpd = 1, bulletRange = 1;  // factors
  double reboundTime = 0;     // added rebounds
  double bulletSize = 1;      // factor on the drawn size (bullets use at most 2)
  double bulletStrands = 0;   // added bullets of a pattern
  double bulletSpread = 0;    // a pattern's spread, degrees (0: the kind's own)
  double bulletCapacity = 0;  // added capacity of the returning shot
  bool freeze = false, burn = false;
  friend bool operator==(const AttributePromotion&, const AttributePromotion&) = default;
  Value toValue() const;
  // Sets the members a record names (numbers, and flags for freeze and burn); a record with
  // an unknown member or one of the wrong kind changes nothing and answers false.
  bool merge(const Value& v);
};

struct DungeonGlobals {
  std::string dungeonLevel = "34";
  Value AllPassiveSkills = Value::record();
  Value skillsFunction = Value::record();
  PassiveSkillLevels curPassiveSkills;
  BulletKinds allBullet;
  std::vector<std::string> usableBullet;
  std::string Bullet = "bullet_boba";
  std::string Bullet_sub = "bullet_liquid";
  double addIngIndex = -1;
  Value addIngredient = Value::array();
  Value addIngNotic = Value::array();
  bool hasAddIng = false;
  // A night whose floor could not be built is on its way home: the trip's end says why.
  bool nightUnreadable = false;
  double hasBoss = 0, defeatBoss = 0, defeatBossGuideUI = 0;
  // Per run: reset by the run controller's create (obj_dungeonGame).
  double GameTime_dungeon = 0;  // seconds of unpaused run time
  std::vector<std::string> dungeonGetIngredients;  // ingredient ids picked up, in order
  double enemyDefeat = 0, clearRooms = 0, getSouls = 0;
  double enemyCount = 0;  // enemies alive: each one's create adds 1, its bookkeeping takes it off
  double knockbackCD = 2;  // seconds of knock-back immunity after a knock-back
  int collisionMap = -1, hollowColMap = -1;  // layer ids of "Collision" and "HollowCollision"
  AttributePromotion attributePromotion;
  // The floor's path grid, one cell per 16-pixel floor cell; made by the floor generator
  // (obj_randomDungeon), none outside a run.
  std::shared_ptr<PathGrid> aStarMap;
  // The gates the oldest floor generators placed, in order (made and dropped by them).
  std::vector<InstanceId> gateList;

  void bind(VarRegistry& r);
};

extern DungeonGlobals dungeonGlobal;

}  // namespace fw::game
