// The move-and-slide mover of the shop's earlier guests, with its default test (the owner's
// mask against every world entity) through the collision broad phase:
//   PushIntoWallNoOpening  a guest pushing right into a wall of 16-px blocks that runs past the
//                          corner-slip distance (9999) both ways: the longest search there is,
//                          twice 9999 probes a call (aim: at most 0.5 ms a call)
//   PushIntoWall300        the same push into a 300-px wall: the search finds its end 150 px off
//   EscapeFrom32Block      the stuck escape of a guest standing in the middle of a 32-px block
//                          (aim: at most 0.2 ms)
// Figures are reported, never asserted; "probes" counts the tests one call made.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/bench_sprites.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/entity/par_entity.hpp"
#include "game/shop/business/use_tdmc.hpp"

namespace {

class obj_benchTdmcBlock : public fw::game::par_entity {
  FW_OBJECT(obj_benchTdmcBlock, par_entity)
};
class obj_benchTdmcGuest : public fw::game::par_entity {
  FW_OBJECT(obj_benchTdmcGuest, par_entity)
};

struct Scene {
  fw::Runtime rt;
  obj_benchTdmcGuest* guest = nullptr;
  int block16 = -1, block32 = -1, feet = -1;

  Scene() {
    fw::log::setQuiet(true);  // the escape's debug line, once a call
    fw::objects().add<fw::game::par_entity>();
    fw::objects().add<obj_benchTdmcBlock>();
    fw::objects().add<obj_benchTdmcGuest>();
    fw::assets().reset();
    fw::sprites().clear();
    block16 = fw::bench::addSprite("spr_benchTdmcBlock16", 16, 0, false);
    block32 = fw::bench::addSprite("spr_benchTdmcBlock32", 32, 0, false);
    feet = fw::bench::addSprite("spr_benchTdmcFeet", 8, 4, false);
    fw::Runtime::setCurrent(&rt);
    fw::RoomDef d;
    d.name = "room_benchTdmc";
    d.width = 640;
    d.height = 20480;  // the long wall lies inside the room, in the broad phase's grid
    fw::LayerDef instances;
    instances.name = "Instances";
    d.layers.push_back(instances);
    rt.addRoom(d);
    rt.start(0);
  }
  ~Scene() { fw::Runtime::setCurrent(nullptr); }

  // A column of 16-px blocks at x 200 from y0 to y1.
  void wall(int y0, int y1) {
    for (int y = y0; y < y1; y += 16) rt.create<obj_benchTdmcBlock>(200, y, "Instances")->sprite_index = block16;
  }
  void guestAt(double x, double y) {
    guest = rt.create<obj_benchTdmcGuest>(x, y, "Instances");
    guest->sprite_index = feet;
  }
};

void push(benchmark::State& state, Scene& scene) {
  fw::game::TdmcRecord r = fw::game::use_tdmc(*scene.guest);
  std::int64_t probes = 0;
  const auto test = r.placeMeeting;
  r.placeMeeting = [&](double x, double y) {
    ++probes;
    return test(x, y);
  };
  const double y0 = scene.guest->y;
  for (auto _ : state) {
    r.xSpdYSpd(1, 0);
    // Back on its row, the slide dropped, so each call is the same search again.
    scene.guest->y = y0;
    r.xSpdLeft = r.ySpdLeft = 0;
  }
  state.counters["probes"] = benchmark::Counter(static_cast<double>(probes), benchmark::Counter::kAvgIterations);
}

void BM_PushIntoWallNoOpening(benchmark::State& state) {
  Scene scene;
  scene.wall(128, 20352);
  scene.guestAt(196, 10240);  // its right edge at 199, against the wall
  push(state, scene);
}
BENCHMARK(BM_PushIntoWallNoOpening)->Unit(benchmark::kMicrosecond);

void BM_PushIntoWall300(benchmark::State& state) {
  Scene scene;
  scene.wall(32, 332);
  scene.guestAt(196, 180);
  push(state, scene);
}
BENCHMARK(BM_PushIntoWall300)->Unit(benchmark::kMicrosecond);

void BM_EscapeFrom32Block(benchmark::State& state) {
  Scene scene;
  scene.rt.create<obj_benchTdmcBlock>(300, 160, "Instances")->sprite_index = scene.block32;
  scene.guestAt(316, 176);
  fw::game::TdmcRecord r = fw::game::use_tdmc(*scene.guest);
  for (auto _ : state) {
    scene.guest->x = 316;
    scene.guest->y = 176;
    r.unstick();
  }
  benchmark::DoNotOptimize(scene.guest->x);
}
BENCHMARK(BM_EscapeFrom32Block)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
