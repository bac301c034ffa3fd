#pragma once
// The stamp fight's test room: one floor room of 25 x 19 cells (cells 10..34 across, 10..28
// down), the boss placed where the boss prefab places it (cell 22, 20), a stand-in player
// and a stand-in exit. Helpers move the fight on to the moment a test is about.
#include <memory>
#include <string>

#include "engine/runtime/runtime.hpp"
#include "game/core/core_globals.hpp"
#include "game/dungeon/dungeon_globals.hpp"
#include "game/dungeon/enemies/bosses/obj_boss_stamp.hpp"
#include "game/dungeon/enemies/bosses/obj_boss_stamp_crack.hpp"
#include "game/dungeon/enemies/bosses/obj_drawShadow.hpp"
#include "game/dungeon/enemies/bosses/par_boss_stamp_hands.hpp"
#include "game/dungeon/world/generator/obj_randomDungeon.hpp"
#include "tests/game/dungeon/dungeon_world.hpp"

namespace fw::test {

class StandinExit : public Instance {};

class BossStampWorld : public DungeonWorld {
 protected:
  static constexpr double kBossX = 22 * 16, kBossY = 20 * 16;
  // The room rectangle the fight keeps to: its inside less the walls.
  static constexpr double kX1 = 10 * 16 + 16, kX2 = 34 * 16, kY1 = 10 * 16 + 32, kY2 = 28 * 16;

  void SetUp() override {
    DungeonWorld::SetUp();
    exitObject = objectNamed("obj_export", -1, [] { return std::make_unique<StandinExit>(); });
    floor = rt.create<game::obj_randomDungeon>(0, 0);  // no prefab file here: it builds nothing
    floor->roomList.resize(1);
    game::DungeonRoom& r = floor->roomList[0];
    r.x1 = 10, r.x2 = 34, r.y1 = 10, r.y2 = 28, r.width = 25, r.height = 19;
    r.type = "boss";
  }

  // The boss as the floor builder makes it: created, then given its room.
  game::obj_boss_stamp* makeBoss(double x = kBossX, double y = kBossY) {
    auto* b = rt.create<game::obj_boss_stamp>(x, y);
    b->contRoom = 0;
    floor->roomList[0].enemyList.push_back(b->id());
    return b;
  }
  // Until the fade-in is over and the boss (and both gloves) stand in "idle".
  game::obj_boss_stamp* readyBoss(double x = kBossX, double y = kBossY) {
    auto* b = makeBoss(x, y);
    for (int i = 0; i < 200 && b->state() != "idle"; ++i) frames(1);
    return b;
  }
  game::par_boss_stamp_hands* hand(InstanceId id) { return rt.get<game::par_boss_stamp_hands>(id); }
  // Steps until the boss's state is `state` (at most n frames); false when it never was.
  bool runUntil(game::obj_boss_stamp* b, const std::string& state, int n = 600) {
    for (int i = 0; i < n; ++i) {
      if (!rt.exists(b->id())) return false;
      if (b->state() == state) return true;
      frames(1);
    }
    return rt.exists(b->id()) && b->state() == state;
  }
  int count(int object) { return rt.count(object); }

  game::obj_randomDungeon* floor = nullptr;
  int exitObject = -1;
};

}  // namespace fw::test
