// A dungeon fight at its busiest: bullet-sized movers fly through a 1600 x 960 room with
// 400 wall blocks (16 x 16 boxes) and 200 enemies (16 x 16 precise round masks, a quarter
// of them turned) that drift a little every step. Each bullet's step moves it, asks
// place_meeting against the walls (bouncing off them) and instance_place against the
// enemies. Reports the cost of one whole step (every event pass of every instance) at 500,
// 1,000, 2,000 and 5,000 bullets, the cost per bullet, the same step with every test walking
// every instance of its target instead of reading the collision index, and the step with
// the collision tests left out, which is what the instance loop costs by itself. Figures are
// reported, never asserted. Aims: the 5,000-bullet step within 1.6 ms (64 ms on this scene
// when every query walked every instance of its target), and a cost per bullet that stays
// flat as bullets grow.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/collision/instance_collision.hpp"
#include "engine/collision/instance_query.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/sprites/sprite_set.hpp"
#include "bench/bench_sprites.hpp"

namespace {

constexpr int kRoomW = 1600, kRoomH = 960, kCell = 16;

class obj_bulletWall : public fw::Instance {
  FW_OBJECT(obj_bulletWall, Instance)
};

class obj_bulletEnemy : public fw::Instance {
  FW_OBJECT(obj_bulletEnemy, Instance)
 public:
  double vx = 0, vy = 0;
  int turn = 0;
  void step() override {
    // Back and forth over 40 steps.
    if (++turn == 40) {
      turn = 0;
      vx = -vx;
      vy = -vy;
    }
    x += vx;
    y += vy;
  }
};

enum class Tests { Index, Walk, None };

class obj_bullet : public fw::Instance {
  FW_OBJECT(obj_bullet, Instance)
 public:
  static inline Tests tests = Tests::Index;
  static inline std::int64_t hits = 0;
  double vx = 0, vy = 0;
  void step() override {
    x += vx;
    y += vy;
    if (x < 0 || x > kRoomW) vx = -vx;
    if (y < 0 || y > kRoomH) vy = -vy;
    if (tests == Tests::None) return;
    if (meets(obj_bulletWall::objectIndex()).valid()) {
      x -= vx;
      y -= vy;
      vx = -vx;
      vy = -vy;
    }
    if (meets(obj_bulletEnemy::objectIndex()).valid()) ++hits;
  }

 private:
  // instance_place at the bullet's own position, through the index or by a walk.
  fw::InstanceId meets(int object) {
    if (tests == Tests::Index) return fw::instance_place(*this, x, y, object);
    using fw::collision::InstanceQuery;
    return InstanceQuery(runtime(), InstanceQuery::Search::Scan).firstAt(*this, x, y, object);
  }
};

// Squares and discs centred on their origin.
int addSprite(const std::string& name, int size, bool round) {
  return fw::bench::addSprite(name, size, size / 2.0, round);
}

struct Scene {
  fw::Runtime rt;

  explicit Scene(int bullets) {
    fw::objects().add<obj_bulletWall>();
    fw::objects().add<obj_bulletEnemy>();
    fw::objects().add<obj_bullet>();
    fw::assets().reset();
    fw::sprites().clear();
    const int block = addSprite("spr_bulletBlock", 16, false);
    const int body = addSprite("spr_bulletBody", 16, true);
    const int pearl = addSprite("spr_bulletPearl", 4, false);
    fw::Runtime::setCurrent(&rt);
    rt.setFixedStep(true);
    fw::RoomDef d;
    d.name = "room_bullets";
    d.width = kRoomW;
    d.height = kRoomH;
    fw::LayerDef instances;
    instances.name = "Instances";
    d.layers.push_back(instances);
    rt.addRoom(d);
    rt.start(0);

    std::uint32_t s = 77;
    auto next = [&s](int range) {
      s = s * 1664525u + 1013904223u;
      return static_cast<int>((s >> 8) % static_cast<std::uint32_t>(range));
    };
    for (int i = 0; i < 400; ++i)
      rt.create<obj_bulletWall>(8 + next(kRoomW / kCell) * kCell, 8 + next(kRoomH / kCell) * kCell)->sprite_index =
          block;
    for (int i = 0; i < 200; ++i) {
      auto* e = rt.create<obj_bulletEnemy>(16 + next(kRoomW - 32), 16 + next(kRoomH - 32));
      e->sprite_index = body;
      e->vx = (next(5) - 2) * 0.5;
      e->vy = (next(5) - 2) * 0.5;
      if (i % 4 == 0) e->image_angle = 30;
    }
    for (int i = 0; i < bullets; ++i) {
      auto* b = rt.create<obj_bullet>(next(kRoomW), next(kRoomH));
      b->sprite_index = pearl;
      b->vx = (next(9) - 4) * 1.5 + 0.25;
      b->vy = (next(9) - 4) * 1.5 - 0.25;
    }
  }
  ~Scene() { fw::Runtime::setCurrent(nullptr); }
};

void run(benchmark::State& state, Tests tests) {
  const int bullets = static_cast<int>(state.range(0));
  Scene scene(bullets);
  obj_bullet::tests = tests;
  obj_bullet::hits = 0;
  for (auto _ : state) {
    scene.rt.runStep();
    scene.rt.endFrame();
  }
  benchmark::DoNotOptimize(obj_bullet::hits);
  state.counters["bullets"] = bullets;
  state.counters["per_bullet"] =
      benchmark::Counter(bullets, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Every bullet tests the walls and the enemies.
void BM_BulletStep(benchmark::State& state) { run(state, Tests::Index); }
BENCHMARK(BM_BulletStep)->Arg(500)->Arg(1000)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);

// The same tests, each walking all 200 enemies or 400 walls.
void BM_BulletStepWalk(benchmark::State& state) { run(state, Tests::Walk); }
BENCHMARK(BM_BulletStepWalk)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

// The bullets only move: the instance loop's share of the step.
void BM_BulletStepNoTests(benchmark::State& state) { run(state, Tests::None); }
BENCHMARK(BM_BulletStepNoTests)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
