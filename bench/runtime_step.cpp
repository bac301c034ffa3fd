// Steps live instances with small events through whole frames (no drawing hooks), at
// 1k, 10k and 100k instances. Figures reported, never asserted:
//   ns_per_instance  time of one iteration divided by the instance count; the runtime's
//                    cost should stay flat as the count grows (within 1.3x, 1k to 100k);
//   a whole frame of 10k instances should take under 0.8 ms on one core.
// Half the instances move and change depth every step (so the draw order has work to do),
// half tick an alarm; every one has a small draw event, so both kinds are ordered by depth
// and called each frame. The churn scene destroys and remakes 1 % of them every frame.
//
// On the development machine (a shared VM, one pinned core, load 1-2), BM_Frame's median of
// five per instance: 31-33 ns at 1k, 33 ns at 10k (a frame 0.33 ms), 58 ns at 100k, so 1.8x
// from 1k to 100k; the build before read 44-46, 44-57 and 106-113 ns (2.4x) in the same
// minutes. What made the difference at 100k: every pass reads one line of an instance's
// built-in state (the first) besides the object's own fields, the draw order keeps what it
// remembers of an instance by slot in 24-byte entries, and still instances are not written.
// What is left at 100k is memory: 100k instances touch about 16 MB a frame, more than this
// machine's share of its cache, so each pass streams them again; BM_FramePasses shows the
// draw pass (instances in depth order, not memory order), the draw order's walk and sort,
// and the event passes each growing by a few ns per instance. Where it leaves the cache
// (2026-12-28, idle machine, two pinned cores, median of five): 33 ns at 1k, 30 at 10k, 39-42
// at 30k, 44 at 50k, 58-60 at 100k. Each instance costs a frame about 160 bytes of its own
// lines (the first, the object's own fields, the alarms' line for half of them) besides the
// runtime's lists and the draw order's entries, about 22 MB at 100k: past some 30k instances
// the frame streams them from memory on every pass. Keeping 100k within 1.3x of 1k would take
// the hot state out of the instances into dense arrays, not a faster pass. BM_PlainLoop shows
// the machine's own floor, with no runtime at all (2026-12-28 20:45, medians of five, one
// pinned core; 1k, 10k, 30k, 100k): BM_Frame 31, 30, 34 and 57 ns (1.8x); a bare loop over
// plain objects of an instance's size 10.4, 15.0, 20.2 and 29.3 ns (2.8x); over objects of
// two lines 10.1, 14.1, 13.1 and 18.3 ns (1.8x); over objects of one line 8.1, 8.2, 8.8 and
// 10.1 ns (1.2x). Only objects whose events read a single line stay within 1.3x here.
#include <benchmark/benchmark.h>

#include <vector>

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
  void draw() override { ++drawn; }
  long drawn = 0;
};

class obj_ticker : public fw::Instance {
  FW_OBJECT(obj_ticker, Instance)
 public:
  int ticks = 0;
  void beginStep() override { ++ticks; }
  void alarmEvent(int) override { alarm[0] = 30; }
  void draw() override { ++drawn; }
  long drawn = 0;
};

void fill(fw::Runtime& rt, int n) {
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
  for (int i = 0; i < n; ++i) {
    if (i % 2) {
      rt.create<obj_mover>(i % 320, i % 180);
    } else {
      rt.create<obj_ticker>(0, 0)->alarm[0] = 1 + i % 30;
    }
  }
}

void report(benchmark::State& state, const fw::Runtime& rt) {
  const double n = static_cast<double>(rt.instanceCount());
  state.counters["instances"] = n;
  state.counters["ns_per_instance"] =
      benchmark::Counter(n * static_cast<double>(state.iterations()) * 1e-9,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The step passes alone (begin step, timelines, alarms, step, animation, end step).
void BM_Step(benchmark::State& state) {
  fw::Runtime rt;
  fill(rt, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    rt.runStep();
    rt.endFrame();
  }
  report(state, rt);
}
BENCHMARK(BM_Step)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A whole frame: the step passes plus both draw passes (depth order) with no drawing.
void BM_Frame(benchmark::State& state) {
  fw::Runtime rt;
  fill(rt, static_cast<int>(state.range(0)));
  for (auto _ : state) rt.runFrame();
  report(state, rt);
}
// 30k and 50k show the frame leaving the cache: past 10k the lines a frame reads of the
// instances (about 160 bytes each) stop fitting this machine's share of it.
BENCHMARK(BM_Frame)->Arg(1000)->Arg(10000)->Arg(30000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The whole frame of BM_Frame, pass by pass: ns per instance spent in each pass (as the
// runtime's pass times measure it). Where the figure grows with the count is where the
// frame waits on memory.
void BM_FramePasses(benchmark::State& state) {
  fw::Runtime rt;
  fill(rt, static_cast<int>(state.range(0)));
  fw::Runtime::PassTimes times;
  rt.setPassTimes(&times);
  for (auto _ : state) rt.runFrame();
  rt.setPassTimes(nullptr);
  report(state, rt);
  const double perInstanceFrame = static_cast<double>(rt.instanceCount()) * static_cast<double>(times.frames);
  for (int p = 0; p < fw::Runtime::PassTimes::kPasses; ++p)
    if (times.ns[static_cast<std::size_t>(p)] > 0)
      state.counters[fw::Runtime::PassTimes::name(p)] = times.ns[static_cast<std::size_t>(p)] / perInstanceFrame;
}
BENCHMARK(BM_FramePasses)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A whole frame where 1 % of the instances die and as many are made (bullets, effects):
// the clean-up and the creation path are in the figure.
void BM_FrameWithChurn(benchmark::State& state) {
  fw::Runtime rt;
  const int n = static_cast<int>(state.range(0));
  fill(rt, n);
  std::vector<fw::InstanceId> ring;
  for (int i = 0; i < n / 100; ++i) ring.push_back(rt.create<obj_mover>(i % 320, 90)->id());
  std::size_t next = 0;
  for (auto _ : state) {
    for (std::size_t k = 0; k < ring.size(); ++k) {
      rt.destroy(ring[next]);
      ring[next] = rt.create<obj_mover>(static_cast<double>(k % 320), 90)->id();
      next = (next + 1) % ring.size();
    }
    rt.runFrame();
  }
  report(state, rt);
}
BENCHMARK(BM_FrameWithChurn)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The floor this machine sets, with no runtime at all: plain objects side by side in memory
// order, six passes a frame, each calling one virtual event on every object, the next ones'
// lines asked for ahead. `Bytes` is the object's size: 384 is an instance's (the event reads
// its first line and its last, as an event reads the instance's built-in line and its own
// fields), 128 the least an event reading two lines can touch, 64 an object that is one line. When 100k objects of 384 bytes already cost far
// more than 1.3x per object what 1k cost, no instance loop of instances that size can stay
// within 1.3x on that machine; objects of one line fit its cache and stay flat (figures at the
// top of this file).
template <std::size_t Bytes>
struct alignas(64) PlainObject {
  virtual ~PlainObject() = default;
  virtual void event() {
    x += vx;
    tail[0] += 1;
  }
  double x = 0, vx = 0.5;
  static constexpr std::size_t kHead = sizeof(void*) + 2 * sizeof(double);
  static_assert(Bytes >= 64 && Bytes % 64 == 0);
  // The rest of the object; its last bytes sit on the object's last line.
  char pad[Bytes - kHead - sizeof(long)] = {};
  long tail[1] = {0};
};

template <std::size_t Bytes>
void BM_PlainLoop(benchmark::State& state) {
  using Object = PlainObject<Bytes>;
  static_assert(sizeof(Object) == Bytes, "the object is the size asked for");
  const auto n = static_cast<std::size_t>(state.range(0));
  std::vector<Object> objects(n);
  std::vector<Object*> list;
  for (Object& o : objects) list.push_back(&o);
  constexpr std::size_t kAhead = 16;
  for (auto _ : state) {
    for (int pass = 0; pass < 6; ++pass) {
      for (std::size_t i = 0; i < n; ++i) {
        if (i + kAhead < n) {
          __builtin_prefetch(list[i + kAhead]);
          __builtin_prefetch(list[i + kAhead]->tail);
        }
        list[i]->event();
      }
    }
    benchmark::ClobberMemory();
  }
  state.counters["ns_per_instance"] =
      benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()) * 1e-9,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainLoop<384>)->Arg(1000)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainLoop<128>)->Arg(1000)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainLoop<64>)->Arg(1000)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
