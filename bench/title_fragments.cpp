// Fragments the title screen costs: the real game runs headless in this process for a few
// title frames, and a GL samples-passed query around each frame's drawing counts every
// fragment the world, its presentation and the interface produce. Reported beside the
// screen's own pixel count (1280 x 720); never asserted. Aim: at most half of the 16.8 M a
// frame (18 screens) the title cost when its layers were drawn whole: 6.0 M with one box
// round each image's visible pixels (bands of runs inside the box gave 4.9 M, but held
// about 1.8 MB more at the title's peak, the tighter figure, and were taken out). 4.27 M
// (4.6 screens) when each layer also leaves out what the image layers drawn right after it
// paint over with their largest opaque rectangle: cutting every cover out gave 4.20 M, but
// each part is a draw whose state the software driver copies and holds until the frame is
// drawn (about 2.5 MB more at the start's peak), so a cover must spare 1/32 of the target
// for each part it adds (about 0.6 MB more).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/app.hpp"
#include "engine/app/sdl_platform.hpp"
#include "game/game_app.hpp"

namespace {

class CountingPlatform : public fw::app::SdlPlatform {
 public:
  std::vector<double> fragments;
  void beginWorldDraw() override {
    if (renderer()) {
      if (!query_) glGenQueries(1, &query_);
      glBeginQuery(GL_SAMPLES_PASSED, query_);
    }
    SdlPlatform::beginWorldDraw();
  }
  void endDraw() override {
    SdlPlatform::endDraw();
    if (!renderer()) return;
    glEndQuery(GL_SAMPLES_PASSED);
    GLuint64 n = 0;
    glGetQueryObjectui64v(query_, GL_QUERY_RESULT, &n);
    fragments.push_back(static_cast<double>(n));
  }
  void shutdown() override {
    if (query_ && renderer()) glDeleteQueries(1, &query_);
    query_ = 0;
    SdlPlatform::shutdown();
  }

 private:
  GLuint query_ = 0;
};

void BM_TitleFragmentsPerFrame(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("fw_bench_fragments_" + std::to_string(::getpid()));
  fs::create_directories(dir / "storage");
  setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  CountingPlatform platform;
  for (auto _ : state) {
    const std::string storage = (dir / "storage").string();
    const char* argv[] = {"fizzlewick", "--headless", "--fixed-step", "--quiet", "--seed", "7", "--frames", "30",
                          "--storage",  storage.c_str(), "--data", FW_SOURCE_DIR};
    fw::app::App app;
    fw::game::FizzlewickGame game;
    if (app.run(static_cast<int>(std::size(argv)), argv, game, &platform) != 0) state.SkipWithError("the game failed");
  }
  // The first frames settle the title; the rest are the steady picture.
  double sum = 0;
  int n = 0;
  for (std::size_t i = 10; i < platform.fragments.size(); ++i, ++n) sum += platform.fragments[i];
  const double perFrame = n ? sum / n : 0;
  state.counters["fragments"] = perFrame;
  state.counters["x_screen"] = perFrame / (1280.0 * 720.0);
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_TitleFragmentsPerFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
