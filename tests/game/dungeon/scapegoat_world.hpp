#pragma once
// One office room of the floor for the behaviour tests: cells (2, 2) to (20, 14) with walls on
// its ring (wall tiles and blocked path cells), the floor's room record, the path grid, and
// scapegoats and a stand-in player to place in it. The combat stream starts from one seed.
#include <memory>

#include "engine/core/random.hpp"
#include "game/dungeon/enemies/kinds/scapegoat/obj_enemy_scapegoat.hpp"
#include "game/dungeon/world/generator/obj_randomDungeon.hpp"
#include "tests/game/dungeon/enemy_world.hpp"

namespace fw::test {

class ScapegoatWorld : public EnemyWorld {
 protected:
  static constexpr int kX1 = 2, kY1 = 2, kX2 = 20, kY2 = 14;

  void SetUp() override {
    EnemyWorld::SetUp();
    randomStreams().reseed(24);
    gen = rt.create<game::obj_randomDungeon>(0, 0);
    gen->roomList.resize(1);
    game::DungeonRoom& room = gen->roomList[0];
    room.x1 = kX1, room.y1 = kY1, room.x2 = kX2, room.y2 = kY2;
    room.width = kX2 - kX1 + 1, room.height = kY2 - kY1 + 1;
    room.type = "normal";
    room.roomState = game::dungeon::kRoomFighting;
    grid = std::make_shared<PathGrid>(0, 0, 64, 64, 16, 16);
    game::dungeonGlobal.aStarMap = grid;
    game::dungeonGlobal.collisionMap = rt.layer_get_id("Collision");
    for (int c = kX1; c <= kX2; ++c) {
      wall(c, kY1);
      wall(c, kY2);
    }
    for (int r = kY1; r <= kY2; ++r) {
      wall(kX1, r);
      wall(kX2, r);
    }
  }
  void wall(int c, int r) {
    rt.tilemap_set(rt.layer_get_id("Collision"), c, r, 1);
    grid->block({c, r});
  }
  game::obj_enemy_scapegoat* goat(double x, double y) {
    auto* g = rt.get<game::obj_enemy_scapegoat>(
        rt.instance_create_layer(x, y, "Instances", game::obj_enemy_scapegoat::objectIndex()));
    g->contRoom = 0;
    gen->roomList[0].enemyList.push_back(g->id());
    return g;
  }
  // Steps until the goat's state is `state` (at most `limit` frames); the frames taken.
  int until(game::obj_enemy_scapegoat* g, const char* state, int limit = 2000) {
    for (int i = 0; i < limit; ++i) {
      if (g->machine.is(state)) return i;
      frames(1);
    }
    return -1;
  }

  game::obj_randomDungeon* gen = nullptr;
  std::shared_ptr<PathGrid> grid;
};

}  // namespace fw::test
