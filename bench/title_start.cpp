// The game's start and its memory, measured on the real binary in a child process pinned to
// one core (headless, the software GL driver, OpenAL's null device):
//   BM_StartWarmCache   start to the first title frame, the built assets on disk
//   BM_StartColdCache   the same with an empty cache folder: every asset built afresh
//   BM_TitleMemory      peak resident memory after 600 title frames
// A start ends when the first frame is wholly drawn: the child then writes the monotonic
// clock's reading to the file FW_FIRST_FRAME_CLOCK names (after waiting for the driver to draw
// the frame), and that is the iteration's time and first_frame_seconds. `seconds` is the whole
// run, start to exit, which adds the teardown and the exit (about 25-35 ms); the figures below
// dated before 2026-12-28 21:00 are that whole run.
// The cache folder is a temporary one (XDG_CACHE_HOME of the child), never the user's.
// FW_BENCH_GAME=path measures another build of the game instead of this one.
// Figures are reported, never asserted. Aims: a warm start within 0.2 s (0.47 s on a quiet
// machine when every sound was rendered at each start), peak memory within 150 MB (222 MB
// when the music was held decoded; 178 MB while every sprite frame was held decoded and the
// atlas packed and painted at each start; 149 MB once the frames stay in the cache and the
// painted atlas is read back from it; on 2026-12-28 the same build read 152 MB, so the
// machine's own share moves by a few MB from day to day: compare builds in the same minutes). `cpu_seconds` is the child's own time: on a busy
// machine it says more than the wall clock. Warm, on this machine with other work on it: this
// benchmark's mean 0.205-0.21 s, against 0.24-0.26 s in the same minutes for the build before
// the sprite stamps, the sound device closing beside the GL teardown, surfaces cleared
// instead of uploaded (and banded layers, since taken out; the start showed no difference
// without them: 0.17-0.21 s for both at a load of 9); single starts 0.17 s at best (0.18
// before), the lower quartile about 0.19 s (0.205). Where the rest goes: loading and linking
// the software GL driver and its LLVM (about 45 ms), creating the context and compiling the
// default shader (10 ms; the three effects are built when first used, which the title never
// does: about 3-4 ms and 2 MB resident less than building all four at start),
// zeroing and faulting in the 25 MB of atlas pages the driver makes (11 of the atlas's
// 15 ms; reading and checking the entry is the rest), rasterising the first title frame
// (about 40-50 ms of JIT-compiled fragment code for 6.0 M fragments), tearing the context
// down (15 ms) and the process's own set-up and exit; the game's own code is about 20 ms
// (the sprite set's description, the sound bank, the first room). The sound effects are not
// read at start (only each one's length, from its entry), nor put on the device until first
// played: 2 MB less on the title.
// Memory, 2026-12-28 15:20, load 14-20, the build before and this one alternately:
// BM_TitleMemory 151.9 and 152.1 MB before, 148.5 and 148.9 MB now (the title after its
// first frames, exactly: 148.9 MB in smaps_rollup). Of that, about 76 MB are the shared
// libraries' pages (LLVM alone 55 MB, 10 MB of it paged in by the first frame's shader
// compiles), 25 MB the atlas pages, 8.5 MB OpenAL's context (its 256 voices, made whatever
// the attributes), 7.4 MB the application surface and the window's stand-in, about 17 MB
// the driver's and the game's heap. A BM_StartWarmCache start's own peak reads lower
// (144.5-145.2 MB now, 147.9-148.2 before) than the resident size the process reaches by
// then (148.4 MB in smaps_rollup): compare memory with BM_TitleMemory. Warm starts at that load: 0.23-0.28 s now
// against 0.24-0.27 s before; single starts 0.20 s at best against 0.22 s.
// 2026-12-28 18:38, load 1.5, the build of that morning and this one alternately, six runs
// each: BM_StartWarmCache 0.207-0.294 s (median 0.23) before, 0.187-0.268 s (median 0.20)
// now; BM_TitleMemory 144.6 MB before, 138.5 MB now, and its 600 frames take 23 s instead of
// 30. What changed: the default shader comes linked from the cache (9-10 ms of compiling and
// linking became 2 ms, and the compiler's 6-7 MB are never touched), and the title's image
// layers leave out what the layers over them paint opaque (bench_title_fragments). Where a
// warm start's time went that morning (steady clock in the game, idle machine): 17 ms to
// main, 70-90 ms starting the platform (about 45 of it loading the GL driver and its LLVM),
// 12 ms the sprite set, 10-13 ms the first room, 30-35 ms the atlas pages (the driver
// zeroing 25 MB of new textures, then the copy), 50-65 ms drawing the first frame (mostly
// rasterising), 20 ms the GL teardown and 12-15 ms the process's exit.
// 2026-12-28 20:40, a slower day on this machine (the build that read a median of 0.20 s the
// evening before read 0.25 s), load 0.4: to the first frame 0.196-0.218 s, start to exit
// 0.218-0.248 s.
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

struct Run {
  double seconds = 0;       // start to exit
  double firstFrame = 0;    // start to the first frame wholly drawn (0: not reported)
  double cpuSeconds = 0;  // user + system time of the child: what the start costs the core,
                          // steadier than the wall clock on a busy machine
  double peakMb = 0;
  bool ok = false;
};

fs::path scratch() {
  static const fs::path dir = fs::temp_directory_path() / ("fw_bench_start_" + std::to_string(::getpid()));
  return dir;
}

// Runs the game for `frames` frames on the core this benchmark runs on.
Run runGame(long frames) {
  const fs::path cache = scratch() / "cache", storage = scratch() / "storage";
  const fs::path clockFile = scratch() / "first_frame";
  fs::remove(clockFile);
  fs::create_directories(cache);
  fs::create_directories(storage);
  // FW_BENCH_GAME names another build of the game to measure (a before-and-after figure).
  const char* other = std::getenv("FW_BENCH_GAME");
  std::vector<std::string> args = {other && *other ? other : FW_GAME_BINARY, "--headless", "--fixed-step", "--quiet",   "--seed", "7",
                                   "--frames",     std::to_string(frames),       "--storage", storage.string(),
                                   "--data",       FW_SOURCE_DIR};
  const benchgame::ChildRun c =
      benchgame::runChild(args, {"XDG_CACHE_HOME=" + cache.string(), "SDL_VIDEODRIVER=offscreen",
                                 "SDL_AUDIODRIVER=dummy", "ALSOFT_DRIVERS=null", "FW_FIRST_FRAME_CLOCK=" + clockFile.string()});
  Run r;
  r.seconds = c.wallSeconds;
  r.peakMb = c.peakMb;
  r.cpuSeconds = c.cpuSeconds;
  r.ok = c.ok;
  const auto t0 = c.started;
  // The child's steady clock is the same monotonic clock as ours.
  long long at = 0;
  if (std::ifstream in(clockFile); in >> at)
    r.firstFrame = static_cast<double>(at - std::chrono::duration_cast<std::chrono::nanoseconds>(t0.time_since_epoch()).count()) / 1e9;
  return r;
}

// The iterations' figures: times and CPU times as means over the iterations, memory as the
// highest peak.
class Report {
 public:
  // `toFirstFrame`: the iteration's time is the start to the first frame (the figure the
  // start is measured by); else the whole run's.
  Report(benchmark::State& state, bool toFirstFrame) : state_(state), toFirstFrame_(toFirstFrame) {}
  ~Report() {
    using C = benchmark::Counter;
    state_.counters["first_frame_seconds"] = C(firstFrame_, C::kAvgIterations);
    state_.counters["seconds"] = C(seconds_, C::kAvgIterations);
    state_.counters["cpu_seconds"] = C(cpuSeconds_, C::kAvgIterations);
    state_.counters["peak_MB"] = peakMb_;
  }
  void add(const Run& r) {
    if (!r.ok) state_.SkipWithError("the game did not exit cleanly");
    // A build from before the first-frame clock (FW_BENCH_GAME) reports none: its whole run
    // is the figure then, and first_frame_seconds reads 0.
    state_.SetIterationTime(toFirstFrame_ && r.firstFrame > 0 ? r.firstFrame : r.seconds);
    firstFrame_ += r.firstFrame;
    seconds_ += r.seconds;
    cpuSeconds_ += r.cpuSeconds;
    peakMb_ = std::max(peakMb_, r.peakMb);
  }

 private:
  benchmark::State& state_;
  bool toFirstFrame_;
  double firstFrame_ = 0, seconds_ = 0, cpuSeconds_ = 0, peakMb_ = 0;
};

void BM_StartWarmCache(benchmark::State& state) {
  runGame(1);  // fills the cache
  Report report(state, true);
  for (auto _ : state) report.add(runGame(1));
}
BENCHMARK(BM_StartWarmCache)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StartColdCache(benchmark::State& state) {
  Report report(state, true);
  for (auto _ : state) {
    fs::remove_all(scratch() / "cache");
    report.add(runGame(1));
  }
}
BENCHMARK(BM_StartColdCache)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TitleMemory(benchmark::State& state) {
  runGame(1);
  Report report(state, false);
  for (auto _ : state) report.add(runGame(600));
}
BENCHMARK(BM_TitleMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(scratch(), ec);
  return 0;
}
