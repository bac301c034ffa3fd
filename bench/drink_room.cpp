// The recipe room in the real game, against the town in the same run: the game binary in a
// child process pinned to one core (headless, the software GL driver, OpenAL's null device),
// driven by input scripts. Figures reported, never asserted:
//   BM_RoomStep/<scene>   a logic step with nothing drawn (--no-draw), in ms: step_ms
//       recipe_arrived    the recipe room just entered, the cup empty (aim: <= 1 ms)
//       station_empty     the make station slid out over the empty cup
//       pouring           milk poured, a drop a step, into the station's cup
//       town              room_neighborhood at 06:00, for scale
//       free_pouring      the free drink-making room (its shelf of nine tiles, the coasters and
//                         the open station) while milk pours, a drop a step: against
//                         "pouring", the shelf's share of a pouring step (aim: <= 1.2x)
//   BM_DrawnRatio         a drawn frame (--headless) of the town and of the recipe room just
//                         entered: town_ms, recipe_ms and ratio, recipe over town (aim: <= 1.5)
//   BM_DrawnPouring       a drawn frame while milk pours: pouring_ms
// A frame's cost is the child's processor time (user and system, the GL driver's threads
// included, all on the one core) over a window of frames well after the room was reached:
// a run to the window's end less a run to its start, over the window's length, so the start,
// the way to the room and the exit drop out; each run is the least of three. `wall_ms` is the
// same from the wall clock.
// FW_BENCH_GAME=path measures another build of the game (a before-and-after figure); the
// machine is shared, so compare builds run in the same minutes, one after the other.
//
// 2026-12-29 01:10-01:47, one pinned core of a machine at load 40-80, the build before the
// fluid layers rested (stepped at every frame, liquid passes drawn over an empty surface)
// and this one, one after the other:
//                              before      now
//   step recipe_arrived        6.98 ms     0.007 ms   (the first reading: 9.7 ms)
//   step station_empty         9.15 ms     0.017 ms
//   step pouring               7.80 ms     4.18 ms    (the stirring layer holds nothing: it rests)
//   step town                  0.075 ms    0.079 ms
//   drawn town                 37.9 ms     34.9 ms
//   drawn recipe_arrived       87.6 ms     8.2 ms
//   drawn ratio                2.31x       0.24x      (3.30x before with a 200-300 window)
//   drawn pouring              104.8 ms    82.5 ms
// What is left of the resting room's step is the room's instances and the particle world
// with no drop in it; of its drawn frame, the room's art (the liquid's three full-screen
// passes are not drawn while no drop is). A pour still steps the ink layer's 64 pressure
// passes: about 4 ms of the pouring step in main memory.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/game_child.hpp"

namespace {

namespace fs = std::filesystem;

fs::path scratch() {
  static const fs::path dir = fs::temp_directory_path() / ("fw_bench_drink_room_" + std::to_string(::getpid()));
  return dir;
}

// From the title through the opening; the recipe room is reached at frame 134.
constexpr const char* kToOpening = "10 key press right\n12 key press f\nawait room room_opening\n";
constexpr const char* kToRecipeRoom =
    "+60 call beveragesShop_bartending\nawait room room_beveragesShop_bartending_new\n";
// The cup opens the menu, Beverage_Menu_0004 opens the station (slid out by frame 300).
constexpr const char* kToStation =
    "+60 key press right\n+2 key press f\n"
    "+38 key press down\n+3 key press down\n+3 key press down\n+3 key press down\n+3 key press down\n"
    "+3 key press f\n";

struct Scene {
  const char* name;
  std::string script;
  long from, to;  // the measured window of frames
};

const Scene& scene(int i) {
  static const std::vector<Scene> scenes = {
      {"recipe_arrived", std::string(kToOpening) + kToRecipeRoom, 300, 1500},
      {"station_empty", std::string(kToOpening) + kToRecipeRoom + kToStation, 400, 1600},
      // Milk from frame 350 to the end: 300 drops in the window.
      {"pouring", std::string(kToOpening) + kToRecipeRoom + kToStation + "+100 key press right\n+2 key press right\n"
                                                                       "+2 key down z\n",
       400, 700},
      {"town", std::string(kToOpening) + "+60 room room_neighborhood\n", 300, 1500},
      // Milk onto the first coaster, the cup opened, milk chosen on its coaster and poured
      // from frame 350 to the end.
      {"free_pouring",
       std::string(kToOpening) + "+60 room room_beveragesShop_bartending_free\n+60 key press right\n"
                                 "+10 key press f\n+10 key press right\n+10 key press f\n+40 key press up\n"
                                 "+5 key down z\n",
       400, 700},
  };
  return scenes[static_cast<std::size_t>(i)];
}

struct Run {
  double cpuSeconds = 0, wallSeconds = 0;
  bool ok = false;
};

Run runGame(const Scene& s, long frames, bool draw) {
  const fs::path cache = scratch() / "cache", storage = scratch() / "storage", script = scratch() / "script.txt";
  fs::create_directories(cache);
  fs::remove_all(storage);
  fs::create_directories(storage);
  std::ofstream(script, std::ios::trunc) << s.script;
  const char* other = std::getenv("FW_BENCH_GAME");
  std::vector<std::string> args = {other && *other ? other : FW_GAME_BINARY,
                                   draw ? "--headless" : "--no-draw",
                                   "--fixed-step",
                                   "--quiet",
                                   "--seed",
                                   "11",
                                   "--frames",
                                   std::to_string(frames),
                                   "--storage",
                                   storage.string(),
                                   "--data",
                                   FW_SOURCE_DIR,
                                   "--input",
                                   script.string()};
  const benchgame::ChildRun c = benchgame::runChild(
      args, {"XDG_CACHE_HOME=" + cache.string(), "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
             "ALSOFT_DRIVERS=null"});
  Run r;
  r.wallSeconds = c.wallSeconds;
  r.cpuSeconds = c.cpuSeconds;
  r.ok = c.ok;
  return r;
}

// The game's built assets in the scratch cache before anything is measured.
void warm() {
  static const bool once = [] {
    runGame(scene(0), 1, true);
    return true;
  }();
  (void)once;
}

struct Frame {
  double cpuMs = 0, wallMs = 0;
  bool ok = true;
};

// One frame of the scene's window: a run to its end less a run to its start, each the least
// of `runs` runs (the least disturbed one: other work on the machine only ever adds).
Frame frameCost(const Scene& s, bool draw, int runs) {
  Frame f;
  double a = 1e300, b = 1e300, wa = 1e300, wb = 1e300;
  for (int i = 0; i < runs; ++i) {
    const Run ra = runGame(s, s.from, draw), rb = runGame(s, s.to, draw);
    f.ok = f.ok && ra.ok && rb.ok;
    a = std::min(a, ra.cpuSeconds);
    b = std::min(b, rb.cpuSeconds);
    wa = std::min(wa, ra.wallSeconds);
    wb = std::min(wb, rb.wallSeconds);
  }
  const double n = static_cast<double>(s.to - s.from);
  f.cpuMs = (b - a) * 1e3 / n;
  f.wallMs = (wb - wa) * 1e3 / n;
  return f;
}

void BM_RoomStep(benchmark::State& state) {
  warm();
  const Scene& s = scene(static_cast<int>(state.range(0)));
  state.SetLabel(s.name);
  double cpu = 0, wall = 0;
  for (auto _ : state) {
    const Frame f = frameCost(s, false, 3);
    if (!f.ok) state.SkipWithError("the game did not exit cleanly");
    state.SetIterationTime(f.cpuMs / 1e3);
    cpu += f.cpuMs;
    wall += f.wallMs;
  }
  using C = benchmark::Counter;
  state.counters["step_ms"] = C(cpu, C::kAvgIterations);
  state.counters["wall_ms"] = C(wall, C::kAvgIterations);
}
BENCHMARK(BM_RoomStep)->DenseRange(0, 4)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// Drawn frames cost tens of milliseconds on the software driver: shorter windows, one pass.
Scene drawnWindow(const Scene& s, long from, long to) {
  Scene d = s;
  d.from = from;
  d.to = to;
  return d;
}

void BM_DrawnRatio(benchmark::State& state) {
  warm();
  double town = 0, recipe = 0;
  for (auto _ : state) {
    // Both well after the layers came to rest (on surfaces that takes two to three seconds).
    const Frame t = frameCost(drawnWindow(scene(3), 400, 600), true, 3);
    const Frame r = frameCost(drawnWindow(scene(0), 400, 600), true, 3);
    if (!t.ok || !r.ok) state.SkipWithError("the game did not exit cleanly");
    state.SetIterationTime((t.cpuMs + r.cpuMs) / 1e3);
    town += t.cpuMs;
    recipe += r.cpuMs;
  }
  using C = benchmark::Counter;
  state.counters["town_ms"] = C(town, C::kAvgIterations);
  state.counters["recipe_ms"] = C(recipe, C::kAvgIterations);
  state.counters["ratio"] = town > 0 ? recipe / town : 0;
}
BENCHMARK(BM_DrawnRatio)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_DrawnPouring(benchmark::State& state) {
  warm();
  double pour = 0;
  for (auto _ : state) {
    const Frame p = frameCost(drawnWindow(scene(2), 400, 500), true, 2);
    if (!p.ok) state.SkipWithError("the game did not exit cleanly");
    state.SetIterationTime(p.cpuMs / 1e3);
    pour += p.cpuMs;
  }
  state.counters["pouring_ms"] = benchmark::Counter(pour, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DrawnPouring)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(scratch(), ec);
  return 0;
}
