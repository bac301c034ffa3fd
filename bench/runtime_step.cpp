// Steps 10,000 live instances with small events through whole frames (no drawing hooks).
// Target: under 1 ms per frame on one core (reported, not asserted).
#include <benchmark/benchmark.h>

#include "engine/runtime/runtime.hpp"

namespace {

class obj_mover : public fw::Instance {
  FW_OBJECT(obj_mover, Instance)
 public:
  double vx = 0.5, vy = -0.25;
  void step() override {
    x += vx;
    y += vy;
    if (x > 320 || x < 0) vx = -vx;
    if (y > 180 || y < 0) vy = -vy;
  }
  void endStep() override { depth = -y; }
};

class obj_ticker : public fw::Instance {
  FW_OBJECT(obj_ticker, Instance)
 public:
  int ticks = 0;
  void beginStep() override { ++ticks; }
  void alarmEvent(int) override { alarm[0] = 30; }
};

void fill(fw::Runtime& rt) {
  fw::objects().add<obj_mover>();
  fw::objects().add<obj_ticker>();
  fw::Runtime::setCurrent(&rt);
  rt.setFixedStep(true);
  fw::RoomDef d;
  d.name = "room_bench";
  d.layers.push_back(fw::LayerDef{});
  d.layers.back().name = "Instances";
  rt.addRoom(d);
  rt.start(0);
  for (int i = 0; i < 10000; ++i) {
    if (i % 2) {
      rt.create<obj_mover>(i % 320, i % 180);
    } else {
      rt.create<obj_ticker>(0, 0)->alarm[0] = 1 + i % 30;
    }
  }
}

// The step passes alone (begin step, timelines, alarms, step, animation, end step).
void BM_Step10kInstances(benchmark::State& state) {
  fw::Runtime rt;
  fill(rt);
  for (auto _ : state) {
    rt.runStep();
    rt.endFrame();
  }
  state.counters["instances"] = static_cast<double>(rt.instanceCount());
}
BENCHMARK(BM_Step10kInstances)->Unit(benchmark::kMillisecond);

// A whole frame: the step passes plus both draw passes (depth sorts) with no drawing.
void BM_Frame10kInstances(benchmark::State& state) {
  fw::Runtime rt;
  fill(rt);
  for (auto _ : state) rt.runFrame();
  state.counters["instances"] = static_cast<double>(rt.instanceCount());
}
BENCHMARK(BM_Frame10kInstances)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
