// The drink room's simulation. Figures reported, never asserted:
//   frame_ms      one game frame of the cup scene: two world updates and the liquid
//                 sweep (read back every drop, splash test against the toppings), with
//                 2,000 settled drops and 60 toppings; target at most 1.6 ms on one core
//                 (the bench pins itself to one; see "min" of the repetitions)
//   ratio         a frame of 10,000 drops in a wider tank over the 2,000-drop frame;
//                 near-linear growth keeps it at most 6x
//   fluid_ms      both fluid layers of the room (320 x 180: ink with 64 pressure passes,
//                 stirring with 16) updated once, as the game steps them: on render
//                 surfaces by shader passes (gpu, glFinish included: on llvmpipe this is
//                 the rasteriser's CPU time) and in main memory (cpu, a run that draws
//                 nothing); backup_ms one backup copy of a layer's four fields
//   resting       the same two layers come to rest with the drink room's rule (no ink, no
//                 motion): an update is then the surface check alone (rest_ms); on
//                 2026-12-29 at load 40-80, 0.07 us on surfaces and 0.02 us in main memory,
//                 against fluid_ms 107 ms and 14 ms for the stepped pair in the same run
// The whole room in the real game, resting or pouring, drawn or not: bench_drink_room.
// The cup is the make station's seven walls at rest; the drops that do not fit in it lie
// in a tray under it, so every drop is settled and in contact.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <cstdlib>
#include <memory>

#include "engine/fluid/fluid_layer.hpp"
#include "engine/gfx/gl.hpp"
#include "engine/gfx/renderer.hpp"
#include "engine/sprites/sprite_set.hpp"
#include "engine/physics/world.hpp"
#include "game/drinks/sim/cup_shape.hpp"
#include "game/drinks/sim/obj_bartendingController.hpp"
#include "game/drinks/sim/liquid_sweep.hpp"

namespace {

using namespace fw;
using physics::Vec;

physics::WorldSettings roomSettings() {
  physics::WorldSettings s;
  s.liquid.radius = 3;
  s.liquid.density = 0.1f;
  s.liquid.gravityScale = 8;
  s.liquid.damping = 0.6f;
  return s;
}

constexpr float kTrayFloor = 320;

struct Scene {
  physics::World world{roomSettings()};
  std::vector<physics::ParticleId> list;
  std::vector<physics::BodyId> toppings, scratch;
  float width;

  Scene(int drops, float tankWidth) : width(tankWidth) {
    // The cup at its resting place, and a wide tray well under it (the sweep's floor is
    // moved down out of the way in this scene).
    physics::BodyDef cup;
    cup.kind = physics::BodyKind::Moved;
    cup.position = {80, 90};
    physics::BodyId walls = world.createBody(cup);
    for (const auto& piece : game::cupWallPieces()) world.addOutline(walls, piece.outline);
    physics::BodyDef tray;
    tray.kind = physics::BodyKind::Static;
    physics::BodyId t = world.createBody(tray);
    world.addBox(t, {tankWidth / 2, kTrayFloor + 4}, tankWidth / 2, 4);
    world.addBox(t, {-4, kTrayFloor - 80}, 4, 80);
    world.addBox(t, {tankWidth + 4, kTrayFloor - 80}, 4, 80);
    int inCup = std::min(drops, 700);
    auto fill = [&](Vec c, float hw, float hh, int n) {
      physics::GroupDef g;
      g.centre = c;
      g.halfWidth = hw;
      g.halfHeight = hh;
      g.flags = physics::kColourMixing;
      g.category = 1;
      for (physics::ParticleId id : world.liquid().createGroup(g)) {
        if (n-- <= 0) {
          world.liquid().destroy(id);
          continue;
        }
        list.push_back(id);
      }
    };
    // The cup is filled as a pour fills it: rows of drops let fall into its mouth.
    for (int made = 0; made < inCup; world.stepFrame()) {
      for (int k = 0; k < 9 && made < inCup; ++k, ++made) {
        physics::ParticleDef d;
        d.flags = physics::kColourMixing;
        d.category = 1;
        d.position = {static_cast<float>(80 - 32 + k * 8), 34};
        d.velocity = {0, 160};
        list.push_back(world.liquid().create(d));
      }
    }
    int rest = drops - inCup;
    if (rest > 0) {
      float half = static_cast<float>(rest) * 20.25f / (tankWidth - 8) / 2 + 2;  // 4.5 px lattice
      fill({tankWidth / 2, kTrayFloor - 2 - half}, tankWidth / 2 - 4, half, rest);
    }
    for (int i = 0; i < 60; ++i) {
      physics::BodyDef b;
      b.position = {static_cast<float>(50 + (i % 10) * 6), static_cast<float>(20 + (i / 10) * 8)};
      physics::BodyId body = world.createBody(b);
      physics::ShapeDef sd;
      sd.density = i % 2 ? 0.3f : 3.0f;  // half float, half sink
      world.addCircle(body, {0, 0}, 3, sd);
      toppings.push_back(body);
    }
    for (int i = 0; i < 240; ++i) world.stepFrame();
  }

  int frame() {
    world.stepFrame();
    int gone = 0;
    game::sweepLiquid(
        world, list, kTrayFloor + 100, true, scratch, [&](int) { ++gone; }, [&](physics::BodyId) { return true; });
    return gone;
  }
};

double frameMs(Scene& s, int frames) {
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) s.frame();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / frames;
}

void BM_CupFrame2000(benchmark::State& state) {
  Scene s(2000, 640);
  for (auto _ : state) benchmark::DoNotOptimize(s.frame());
  state.counters["drops"] = static_cast<double>(s.world.liquid().count());
  state.counters["frame_ms"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1e-3,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// Five runs; the least disturbed one ("min") is the frame's cost on its core, the median
// what a shared machine gives.
BENCHMARK(BM_CupFrame2000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });

void BM_TankRatio10000(benchmark::State& state) {
  Scene small(2000, 640), big(10000, 1400);
  double a = 0, b = 0;
  for (auto _ : state) {
    a = frameMs(small, 5);
    b = frameMs(big, 5);
  }
  state.counters["small_ms"] = a;
  state.counters["big_ms"] = b;
  state.counters["ratio"] = b / a;
  state.counters["big_drops"] = static_cast<double>(big.world.liquid().count());
}
BENCHMARK(BM_TankRatio10000)->Unit(benchmark::kMillisecond)->Iterations(3);

fluid::FluidSettings ink() {
  fluid::FluidSettings s;
  s.velocityTimeStep = s.materialTimeStep = 1.4f;
  s.velocityDissipationKind = 1;
  s.velocityDissipation = 0;
  s.pressurePasses = 64;
  s.accY = 0.02f;
  s.accA = 0;
  s.accB = 1;
  return s;
}

fluid::FluidSettings stirring() {
  fluid::FluidSettings s;
  s.material = fluid::MaterialKind::Channel16;
  s.velocityTimeStep = 2;
  s.materialTimeStep = 3;
  s.velocityDissipation = 0.98f;
  s.velocityMacCormack = 0.7f;
  s.materialMacCormack = 0.5f;
  s.pressurePasses = 16;
  s.accY = 0.005f;
  s.accA = 0;
  s.accB = 1;
  return s;
}

// A hidden window and renderer for the surface layers (none when GL does not start).
gfx::Renderer* renderer() {
  static struct Gl {
    SpriteSet sprites;
    std::unique_ptr<gfx::Window> window;
    std::unique_ptr<gfx::Renderer> renderer;
    Gl() {
      setenv("SDL_VIDEODRIVER", "offscreen", 0);
      if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
      gfx::WindowConfig wc;
      wc.hidden = true;
      wc.vsync = false;
      window = gfx::Window::create(wc);
      if (window) renderer = gfx::Renderer::create(*window, sprites);
    }
  } gl;
  if (gl.renderer) gl.renderer->makeCurrent();
  return gl.renderer.get();
}

struct Layers {
  fluid::FluidLayer a, b;
  // With `painted`, a pour's stroke of ink in the ink layer.
  explicit Layers(fluid::Backend k, bool painted = true) : a(320, 180, k), b(320, 180, k) {
    a.clear();
    b.clear();
    a.setup(ink());
    b.setup(stirring());
    a.setMask(game::cupMask(320, 180, 80, 90));
    b.setMask(game::cupMask(320, 180, 80, 90));
    if (painted) a.replaceMaterial(80, 40, 8, 0.9f, 0.8f, 0.6f, 1);
  }
};

void fluidFrames(benchmark::State& state, fluid::Backend k) {
  if (k == fluid::Backend::Gpu && !renderer()) {
    state.SkipWithError("no GL context");
    return;
  }
  Layers l(k);
  double backupMs = 0;
  int backups = 0;
  for (auto _ : state) {
    l.a.update();
    l.b.update();
    if (k == fluid::Backend::Gpu) glFinish();
    state.PauseTiming();
    auto t0 = std::chrono::steady_clock::now();
    l.a.buffersave = true;  // one backup copy: the four fields read back
    l.a.surfaceCheck();
    backupMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    ++backups;
    state.ResumeTiming();
  }
  state.counters["on_gpu"] = l.a.onGpu() ? 1 : 0;
  state.counters["fluid_ms"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1e-3,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["backup_ms"] = backups ? backupMs / backups : 0;
}

void BM_FluidLayersOnSurfaces(benchmark::State& state) { fluidFrames(state, fluid::Backend::Gpu); }
BENCHMARK(BM_FluidLayersOnSurfaces)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FluidLayersInMainMemory(benchmark::State& state) { fluidFrames(state, fluid::Backend::Cpu); }
BENCHMARK(BM_FluidLayersInMainMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

void restingFrames(benchmark::State& state, fluid::Backend k) {
  if (k == fluid::Backend::Gpu && !renderer()) {
    state.SkipWithError("no GL context");
    return;
  }
  Layers l(k, false);
  fluid::FluidLayer &a = l.a, &b = l.b;
  a.setRest(game::drinkLayerRest());
  b.setRest(game::drinkLayerRest());
  for (int i = 0; i < 400 && !(a.resting() && b.resting()); ++i) {
    a.update();
    b.update();
  }
  if (!a.resting() || !b.resting()) {
    state.SkipWithError("the layers did not come to rest");
    return;
  }
  for (auto _ : state) {
    a.update();
    b.update();
    if (k == fluid::Backend::Gpu) glFinish();
  }
  state.counters["steps"] = static_cast<double>(a.steps() + b.steps());
  state.counters["rest_ms"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1e-3,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FluidLayersRestingOnSurfaces(benchmark::State& state) { restingFrames(state, fluid::Backend::Gpu); }
BENCHMARK(BM_FluidLayersRestingOnSurfaces)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_FluidLayersRestingInMainMemory(benchmark::State& state) { restingFrames(state, fluid::Backend::Cpu); }
BENCHMARK(BM_FluidLayersRestingInMainMemory)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The processor's name, from the system's description of it.
std::string cpuName() {
  std::ifstream in("/proc/cpuinfo");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("model name", 0) == 0) {
      auto colon = line.find(':');
      return colon == std::string::npos ? line : line.substr(colon + 2);
    }
  return "unknown";
}

// The scenes run on one core: the one the bench starts on, or FW_BENCH_CPU.
void pinToOneCore() {
  int cpu = sched_getcpu();
  if (const char* e = std::getenv("FW_BENCH_CPU")) cpu = std::atoi(e);
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(cpu < 0 ? 0 : cpu, &set);
  if (sched_setaffinity(0, sizeof set, &set) == 0) benchmark::AddCustomContext("pinned_cpu", std::to_string(cpu));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::AddCustomContext("cpu_model", cpuName());
  pinToOneCore();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
