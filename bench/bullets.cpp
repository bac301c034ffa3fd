// The gun's pearls at their busiest: boba bullets (the game's own obj_bullet_boba, with
// rebounds enough never to end) fly through a 1600 x 960 room_Dungeon whose "Collision" tile
// layer has 300 wall cells and whose floor holds 120 solid pieces (par_solidWall, 16 x 16
// boxes, every other one letting bullets through), while 40 enemies (16 x 16 round masks)
// run the damage contract's get_damage on the player's side every step and send the bullets
// that hit them back. Reports one whole step (every event pass) at 500, 2,000 and 5,000
// bullets, the cost per bullet, and the 5,000 figure's ratio to 500's. Figures are reported,
// never asserted. Aim: the 5,000-bullet step within 1.6 ms on one core (10x headroom in a
// 16.7 ms frame), the cost per bullet flat as bullets grow. On this shared machine with other
// builds running (load 20-40): 5,000 bullets 1.0-1.2 ms (median of five runs), 2,000 0.5 ms,
// 500 0.15 ms; the build before the walls' picture and the movers' kept extents gave
// 1.2-1.4 ms in the same minutes. About 1,700 instructions a bullet a step (2,300 before):
// the collision index filing the moved bullets for the enemies' queries, the step passes,
// the springs and the wall picture's look-up lead.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "bench/bench_sprites.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/core_globals.hpp"
#include "game/dungeon/combat/bullets/boba_kinds.hpp"
#include "game/dungeon/combat/weapons/par_gun.hpp"
#include "game/dungeon/dungeon_globals.hpp"
#include "game/dungeon/world/run/damage.hpp"

namespace {

namespace g = fw::game;

constexpr int kRoomW = 1600, kRoomH = 960, kCell = 16;

// A solid piece of the floor as the bullets meet it.
class bench_solidWall : public fw::Instance {
  FW_OBJECT(bench_solidWall, Instance)
 public:
  FW_FIELD(bool, Collider, true);
};

class bench_enemy : public fw::Instance, public g::DamageVictim {
  FW_OBJECT(bench_enemy, Instance)
 public:
  static inline std::int64_t hits = 0;
  double vx = 0, vy = 0;
  int turn = 0;
  void step() override {
    if (++turn == 60) {
      turn = 0;
      vx = -vx;
      vy = -vy;
    }
    x += vx;
    y += vy;
    g::get_damage(*this, *this, g::par_hurtEnemy::objectIndex());
  }
  void hurt_event(fw::Instance&) override { ++hits; }
  void event_dead() override {}
};

struct Scene {
  fw::Runtime rt;

  explicit Scene(int bullets) {
    fw::objects().add<g::par_hurtEnemy>();
    g::registerWeaponObjects();
    fw::objects().add<bench_enemy>();
    // The bullets look for solid pieces under this name.
    if (fw::objects().findQuiet("par_solidWall") < 0)
      fw::objects().addType("par_solidWall", -1, [] { return std::make_unique<bench_solidWall>(); });
    fw::assets().reset();
    fw::sprites().clear();
    const int block = fw::bench::addSprite("spr_bench_block", 16, 8, false);
    const int body = fw::bench::addSprite("spr_bench_body", 16, 8, true);
    fw::bench::addSprite("spr_bullet_boba", 8, 4, true);
    fw::Runtime::setCurrent(&rt);
    rt.setFixedStep(true);
    fw::RoomDef d;
    d.name = "room_Dungeon";
    d.width = kRoomW;
    d.height = kRoomH;
    fw::LayerDef walls;
    walls.type = fw::LayerType::Tiles;
    walls.name = "Collision";
    walls.cols = kRoomW / kCell;
    walls.rows = kRoomH / kCell;
    walls.cells.assign(static_cast<std::size_t>(walls.cols * walls.rows), 0);
    std::uint32_t s = 91;
    auto next = [&s](int range) {
      s = s * 1664525u + 1013904223u;
      return static_cast<int>((s >> 8) % static_cast<std::uint32_t>(range));
    };
    // The room's rim and scattered wall cells.
    for (int cx = 0; cx < walls.cols; ++cx) walls.cells[cx] = walls.cells[(walls.rows - 1) * walls.cols + cx] = 1;
    for (int cy = 0; cy < walls.rows; ++cy) walls.cells[cy * walls.cols] = walls.cells[cy * walls.cols + walls.cols - 1] = 1;
    for (int i = 0; i < 300; ++i) walls.cells[static_cast<std::size_t>(next(walls.cols * walls.rows))] = 1;
    d.layers.push_back(walls);
    fw::LayerDef instances;
    instances.name = "Instances";
    d.layers.push_back(instances);
    rt.addRoom(d);
    rt.start(0);
    g::coreGlobal.Delta_time = 1;
    g::coreGlobal.gamePause = false;
    g::dungeonGlobal.collisionMap = rt.layer_get_id("Collision");
    g::dungeonGlobal.attributePromotion = {};
    const int solid = fw::objects().findQuiet("par_solidWall");
    for (int i = 0; i < 120; ++i) {
      fw::Instance* w = rt.find(rt.instance_create_layer(8 + next(kRoomW / kCell) * kCell,
                                                         8 + next(kRoomH / kCell) * kCell, "Instances", solid));
      w->sprite_index = block;
      w->setVar("Collider", fw::Value(i % 2 == 0));
    }
    for (int i = 0; i < 40; ++i) {
      auto* e = rt.create<bench_enemy>(64 + next(kRoomW - 128), 64 + next(kRoomH - 128));
      e->sprite_index = body;
      e->vx = (next(5) - 2) * 0.5;
      e->vy = (next(5) - 2) * 0.5;
    }
    for (int i = 0; i < bullets; ++i) {
      auto* b = rt.create<g::obj_bullet_boba>(32 + next(kRoomW - 64), 32 + next(kRoomH - 64));
      b->ReboundMaxTime = 1e12;  // they rebound for the whole run
      b->direction = next(360);
      b->image_angle = b->direction;
      b->get_speed();
    }
  }
  ~Scene() { fw::Runtime::setCurrent(nullptr); }
};

void BM_BobaStep(benchmark::State& state) {
  const int bullets = static_cast<int>(state.range(0));
  Scene scene(bullets);
  bench_enemy::hits = 0;
  for (int i = 0; i < 30; ++i) {  // settle: the bullets that started in walls are out
    scene.rt.runStep();
    scene.rt.endFrame();
  }
  const int live = scene.rt.count(g::obj_bullet_boba::objectIndex());
  for (auto _ : state) {
    scene.rt.runStep();
    scene.rt.endFrame();
  }
  benchmark::DoNotOptimize(bench_enemy::hits);
  state.counters["bullets"] = live;
  state.counters["per_bullet"] =
      benchmark::Counter(live, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BobaStep)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);

// The ratio of the 5,000-bullet step to the 500-bullet step, measured side by side (10 is
// flat cost per bullet).
void BM_BobaStepRatio(benchmark::State& state) {
  Scene small(500), large(5000);
  for (int i = 0; i < 30; ++i) {
    fw::Runtime::setCurrent(&small.rt);
    small.rt.runStep();
    small.rt.endFrame();
    fw::Runtime::setCurrent(&large.rt);
    large.rt.runStep();
    large.rt.endFrame();
  }
  double tSmall = 0, tLarge = 0;
  for (auto _ : state) {
    auto a = std::chrono::steady_clock::now();
    fw::Runtime::setCurrent(&small.rt);
    g::dungeonGlobal.collisionMap = small.rt.layer_get_id("Collision");
    small.rt.runStep();
    small.rt.endFrame();
    auto b = std::chrono::steady_clock::now();
    fw::Runtime::setCurrent(&large.rt);
    g::dungeonGlobal.collisionMap = large.rt.layer_get_id("Collision");
    large.rt.runStep();
    large.rt.endFrame();
    auto c = std::chrono::steady_clock::now();
    tSmall += std::chrono::duration<double, std::milli>(b - a).count();
    tLarge += std::chrono::duration<double, std::milli>(c - b).count();
  }
  state.counters["ms_500"] = tSmall / static_cast<double>(state.iterations());
  state.counters["ms_5000"] = tLarge / static_cast<double>(state.iterations());
  state.counters["ratio"] = tSmall > 0 ? tLarge / tSmall : 0;
}
BENCHMARK(BM_BobaStepRatio)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
