// Collision queries in a room the size of a dungeon floor: 400 wall blocks (16 x 16 boxes),
// 200 enemies with precise round masks, some of them turned, and a 60 x 40 "Collision" tile
// layer with a wall border. Reports time per query for the kinds the game runs every step:
// a mover's place test against walls and against tiles, a reach probe listing the nearest
// entities in a circle, a victim listing the precise hitters on it, and a bullet's line test.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/collision/instance_collision.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/sprites/sprite_set.hpp"
#include "bench/bench_sprites.hpp"

namespace {

class obj_benchWall : public fw::Instance {
  FW_OBJECT(obj_benchWall, Instance)
};
class obj_benchEnemy : public fw::Instance {
  FW_OBJECT(obj_benchEnemy, Instance)
};
class obj_benchPlayer : public fw::Instance {
  FW_OBJECT(obj_benchPlayer, Instance)
};

constexpr int kCols = 60, kRows = 40, kCell = 16;

using fw::bench::addSprite;

struct Scene {
  fw::Runtime rt;
  obj_benchPlayer* player = nullptr;
  int tiles = -1;

  Scene() {
    fw::objects().add<obj_benchWall>();
    fw::objects().add<obj_benchEnemy>();
    fw::objects().add<obj_benchPlayer>();
    fw::assets().reset();
    fw::sprites().clear();
    const int block = addSprite("spr_benchBlock", 16, 0, false);
    const int body = addSprite("spr_benchBody", 16, 8, true);
    fw::Runtime::setCurrent(&rt);
    fw::RoomDef d;
    d.name = "room_benchCollision";
    d.width = kCols * kCell;
    d.height = kRows * kCell;
    fw::LayerDef layer;
    layer.type = fw::LayerType::Tiles;
    layer.name = "Collision";
    layer.cols = kCols;
    layer.rows = kRows;
    layer.cells.assign(static_cast<std::size_t>(kCols * kRows), 0);
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c)
        if (r == 0 || c == 0 || r == kRows - 1 || c == kCols - 1) layer.cells[static_cast<std::size_t>(r * kCols + c)] = 1;
    d.layers.push_back(layer);
    fw::LayerDef instances;
    instances.name = "Instances";
    d.layers.push_back(instances);
    rt.addRoom(d);
    rt.start(0);
    tiles = rt.layer_get_id("Collision");

    std::uint32_t s = 2024;
    auto next = [&s](int range) {
      s = s * 1664525u + 1013904223u;
      return static_cast<int>((s >> 8) % static_cast<std::uint32_t>(range));
    };
    for (int i = 0; i < 400; ++i)
      rt.create<obj_benchWall>(16 + next(kCols - 2) * kCell, 16 + next(kRows - 2) * kCell)->sprite_index = block;
    for (int i = 0; i < 200; ++i) {
      auto* e = rt.create<obj_benchEnemy>(24 + next(d.width - 48), 24 + next(d.height - 48));
      e->sprite_index = body;
      if (i % 4 == 0) e->image_angle = 30;
    }
    player = rt.create<obj_benchPlayer>(d.width / 2.0, d.height / 2.0);
    player->sprite_index = body;
  }
  ~Scene() { fw::Runtime::setCurrent(nullptr); }
};

// A mover trying the next pixel in four directions against every wall.
void BM_PlaceMeetingWalls(benchmark::State& state) {
  Scene scene;
  const double dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
  std::int64_t blocked = 0, n = 0;
  for (auto _ : state) {
    const int k = static_cast<int>(n++ % 4);
    blocked += fw::place_meeting(*scene.player, scene.player->x + dx[k], scene.player->y + dy[k],
                                 obj_benchWall::objectIndex());
  }
  benchmark::DoNotOptimize(blocked);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlaceMeetingWalls);

// The same mover against the tile layer instead.
void BM_PlaceMeetingTiles(benchmark::State& state) {
  Scene scene;
  const fw::Tilemap t{scene.tiles};
  std::int64_t blocked = 0, n = 0;
  for (auto _ : state) blocked += fw::place_meeting(*scene.player, 17 + static_cast<double>(n++ % 8), 300, t);
  benchmark::DoNotOptimize(blocked);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlaceMeetingTiles);

// The reach probe: boxes of every instance within 10 pixels, nearest first.
void BM_CircleListNearest(benchmark::State& state) {
  Scene scene;
  std::int64_t found = 0;
  for (auto _ : state) {
    const auto list = fw::collision_circle_list(scene.player->x, scene.player->y, 10, fw::collision::kEveryObject,
                                                false, scene.player);
    found += static_cast<std::int64_t>(list.size());
  }
  benchmark::DoNotOptimize(found);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CircleListNearest);

// A victim listing the precise hitters that overlap it, at a crowded spot.
void BM_PreciseHittersOnVictim(benchmark::State& state) {
  Scene scene;
  const auto* e = scene.rt.first<obj_benchEnemy>();
  std::int64_t found = 0;
  for (auto _ : state) found += static_cast<std::int64_t>(
      fw::instance_place_list(*scene.player, e->x + 6, e->y + 6, obj_benchEnemy::objectIndex(), false).size());
  benchmark::DoNotOptimize(found);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PreciseHittersOnVictim);

// A bullet's edge line against walls and enemies by exact shape.
void BM_LineFirstPrecise(benchmark::State& state) {
  Scene scene;
  std::int64_t hits = 0, n = 0;
  for (auto _ : state) {
    const double y = 20 + static_cast<double>(n++ % 600);
    hits += fw::collision_line(16, y, 940, y, fw::collision::kEveryObject, true, scene.player).valid();
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LineFirstPrecise);

}  // namespace

BENCHMARK_MAIN();
