#pragma once
// The dungeon test room with a plain enemy kind on par_enemy: it takes the damage check each
// unpaused step and does nothing else, so the base's rules show on their own.
#include <memory>

#include "game/core/core_globals.hpp"
#include "game/core/persistence/local_data.hpp"
#include "game/dungeon/dungeon_globals.hpp"
#include "game/dungeon/enemies/base/par_boss.hpp"
#include "game/dungeon/enemies/base/par_enemy.hpp"
#include "engine/files/csv.hpp"
#include "tests/game/dungeon/dungeon_fixtures.hpp"
#include "tests/game/dungeon/dungeon_world.hpp"

namespace fw::test {

// A table of the game's data folder, read from the source tree.
inline game::DataTable shippedTable(const std::string& name) {
  return std::make_shared<const files::CsvTable>(files::parseCsv(sourceFile("data/" + name), name));
}

class TestEnemy : public game::par_enemy {
  FW_OBJECT(TestEnemy, game::par_enemy)
 public:
  void step() override {
    if (!stepBase()) return;
    game::get_damage(*this, *this, game::par_hurtEnemy::objectIndex(), false,
                     game::par_hurtEnemy_terrain::objectIndex());
  }
  void frozen_end() override {
    par_enemy::frozen_end();
    ++thaws;
  }
  int thaws = 0;
};

class TestBoss : public game::par_boss {
  FW_OBJECT(TestBoss, game::par_boss)
};

class EnemyWorld : public DungeonWorld {
 protected:
  void SetUp() override {
    DungeonWorld::SetUp();
    objects().add<TestEnemy>();
    objects().add<TestBoss>();
    game::coreGlobal.Localdata_Dungeon_Buffs = shippedTable("Dungeon_Buffs.csv");
  }
  // An enemy with a 16 x 16 box centred on (x, y - 8), its origin at its feet.
  template <typename T = TestEnemy>
  T* makeEnemy(double x, double y, double health = 10, const Record* values = nullptr) {
    Record v = values ? *values : Record{};
    v.set("HealthMax", health);
    auto* e = rt.get<T>(rt.instance_create_layer(x, y, "Instances", T::objectIndex(), &v));
    e->mask_index = feetBox();
    return e;
  }
  int feetBox() {
    int s = assets().findQuiet(AssetKind::Sprite, "test_enemy_box");
    if (s >= 0) return s;
    SpriteMeta m;
    m.name = "test_enemy_box";
    m.width = m.height = 16;
    m.xorigin = 8;
    m.yorigin = 16;
    m.bboxLeft = m.bboxTop = 0;
    m.bboxRight = m.bboxBottom = 15;
    return assets().addSprite(m);
  }
};

}  // namespace fw::test
