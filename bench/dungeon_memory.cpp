// Peak resident memory of the real game: the game binary in a child process pinned to one core
// (headless, drawn by the software GL driver, OpenAL's null device), driven by input scripts.
// Figures reported, never asserted:
//   BM_PeakMemory/title     the title screen for 300 frames: peak_mb
//   BM_PeakMemory/dungeon   a new game taken to 26:00 on day 3, 600 frames in room_Dungeon
//                           (its 208 x 208 floor built, the run's controllers and the player):
//                           peak_mb (aim: <= 160) and over_title_mb, what the night adds to
//                           the title's peak in the same minutes
//   BM_PeakMemory/dungeon_nodraw  the same night with nothing drawn (--no-draw): the game's own
//                           share without the driver's drawing
// Each figure is the least of three runs (the built assets are in a scratch cache first).
// FW_BENCH_GAME=path measures another build of the game (a before-and-after figure); the
// machine is shared, so compare builds run in the same minutes, one after the other.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/game_child.hpp"

namespace {

namespace fs = std::filesystem;

fs::path scratch() {
  static const fs::path dir = fs::temp_directory_path() / ("fw_bench_dungeon_memory_" + std::to_string(::getpid()));
  return dir;
}

constexpr const char* kToTheNight =
    "10 key press right\n12 key press f\nawait room room_opening\n+1 set GameDays 3\n+1 set GameTime 93600\n"
    "await room room_Dungeon\n";

struct Scene {
  const char* name;
  const char* script;
  long frames;
  bool draw;
};

const Scene kScenes[] = {
    {"title", "", 300, true},
    {"dungeon", kToTheNight, 720, true},
    {"dungeon_nodraw", kToTheNight, 720, false},
};

// The least peak of three runs, in MB; 0 when a run failed.
double peakMb(const Scene& s) {
  const fs::path cache = scratch() / "cache", storage = scratch() / "storage", script = scratch() / "script.txt";
  fs::create_directories(cache);
  std::ofstream(script, std::ios::trunc) << s.script;
  const char* other = std::getenv("FW_BENCH_GAME");
  double best = 0;
  for (int i = 0; i < 3; ++i) {
    fs::remove_all(storage);
    fs::create_directories(storage);
    const benchgame::ChildRun c = benchgame::runChild(
        {other && *other ? other : FW_GAME_BINARY, s.draw ? "--headless" : "--no-draw", "--fixed-step", "--quiet",
         "--seed", "11", "--frames", std::to_string(s.frames), "--storage", storage.string(), "--data", FW_SOURCE_DIR,
         "--input", script.string()},
        {"XDG_CACHE_HOME=" + cache.string(), "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
         "ALSOFT_DRIVERS=null"});
    if (!c.ok) return 0;
    best = i == 0 ? c.peakMb : std::min(best, c.peakMb);
  }
  return best;
}

double titleMb = 0;

void BM_PeakMemory(benchmark::State& state) {
  static const bool warmed = [] {  // the built assets in the scratch cache, not in a figure
    peakMb(Scene{"warm", "", 1, true});
    return true;
  }();
  (void)warmed;
  const Scene& s = kScenes[state.range(0)];
  state.SetLabel(s.name);
  double mb = 0;
  for (auto _ : state) mb = peakMb(s);
  if (mb <= 0) {
    state.SkipWithError("the game run failed");
    return;
  }
  state.counters["peak_mb"] = mb;
  if (state.range(0) == 0) titleMb = mb;
  else if (titleMb > 0) state.counters["over_title_mb"] = mb - titleMb;
}
// The title first, so the nights can report what they add to it.
BENCHMARK(BM_PeakMemory)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
