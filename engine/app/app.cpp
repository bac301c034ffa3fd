#include "engine/app/app.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/app/dump.hpp"
#include "engine/core/by_name.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"

namespace fw::app {

namespace {
// A script target for runs without devices: run-state globals, room changes and restarts;
// device input goes nowhere.
class GlobalsOnlyTarget : public ScriptTarget {
 public:
  GlobalsOnlyTarget(Game& game, VarRegistry& g, Runtime& rt) : game_(game), g_(g), rt_(rt) {}
  void keyDown(int) override {}
  void keyUp(int) override {}
  void textInput(const std::string&) override {}
  void mouseMove(double, double) override {}
  void mouseButton(int, bool) override {}
  void mouseWheel(int) override {}
  void touch(int, int, double, double) override {}
  void padConnect(int, const std::string&) override {}
  void padDisconnect(int) override {}
  void padButton(int, int, bool) override {}
  void padAxis(int, int, double) override {}
  bool setGlobal(const std::string& n, const Value& v) override { return g_.set(n, v); }
  const std::string& roomName() const override { return rt_.roomName(); }
  bool gotoRoom(const std::string& name) override {
    const int room = rt_.findRoom(name);
    if (room >= 0) rt_.room_goto(room);
    return room >= 0;
  }
  void restartGame() override { rt_.game_restart(); }
  bool callFunction(const std::string& n, const std::vector<Value>& args) override {
    return game_.callFunction(n, args);
  }

 private:
  Game& game_;
  VarRegistry& g_;
  Runtime& rt_;
};
}  // namespace

App::App() { Runtime::setCurrent(&rt_); }
App::~App() {
  if (Runtime::currentPtr() == &rt_) Runtime::setCurrent(nullptr);
}

int App::run(int argc, const char* const* argv, Game& game, Platform* platform) {
  std::string err;
  if (!parseOptions(argc, argv, opts_, &err)) {
    std::fprintf(stderr, "fizzlewick: %s\n%s", err.c_str(), helpText());
    return 2;
  }
  if (opts_.help) {
    std::fputs(helpText(), stdout);
    return 0;
  }
  log::setQuiet(opts_.quiet);
  game_ = &game;
  if (!platform) {
    nullPlatform_ = std::make_unique<Platform>();
    platform = nullPlatform_.get();
  }
  platform_ = platform;
  Runtime::setCurrent(&rt_);
  rt_.setFixedStep(opts_.fixedStep);
  const auto startTime = std::chrono::steady_clock::now();
  rt_.setClockMillis([startTime] {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - startTime).count();
  });
  setRunSeed(opts_.seed ? std::optional<std::uint64_t>(*opts_.seed) : std::nullopt);
  randomize();

  if (!opts_.inputFile.empty()) {
    std::ifstream in(opts_.inputFile, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "fizzlewick: cannot read input script %s\n", opts_.inputFile.c_str());
      return 2;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    if (!script_.parse(ss.str(), &err)) {
      std::fprintf(stderr, "fizzlewick: %s\n", err.c_str());
      return 2;
    }
    haveScript_ = true;
  }

  if (!platform_->init(*this)) {
    std::fprintf(stderr, "fizzlewick: the platform could not start\n");
    return 1;
  }
  if (!game.init(*this)) {
    std::fprintf(stderr, "fizzlewick: the game could not start\n");
    platform_->shutdown();
    return 1;
  }
  platform_->loadAssets(*this);
  rt_.onRestart = [this] { game_->onRestart(); };
  if (!rt_.start(game.firstRoom())) {
    platform_->shutdown();
    return 1;
  }

  using clock = std::chrono::steady_clock;
  // FW_FIRST_FRAME_CLOCK names a file that gets the steady clock's reading (nanoseconds,
  // the system's monotonic clock, which another process reads alike) once the first frame
  // is wholly drawn: the start benchmark's end of a start, which leaves out the exit.
  const char* firstFrameClock = std::getenv("FW_FIRST_FRAME_CLOCK");
  const auto framePeriod = std::chrono::microseconds(16667);
  auto last = clock::now();
  for (long n = 1; opts_.frames < 0 || n <= opts_.frames; ++n) {
    auto now = clock::now();
    rt_.setFrameMicros(static_cast<double>(std::chrono::duration_cast<std::chrono::microseconds>(now - last).count()));
    last = now;
    if (!platform_->beginFrame()) break;
    frame(n);
    if (n == 1 && firstFrameClock && *firstFrameClock) {
      platform_->finish();
      const auto at = std::chrono::duration_cast<std::chrono::nanoseconds>(clock::now().time_since_epoch()).count();
      std::ofstream(firstFrameClock, std::ios::trunc) << at << '\n';
    }
    if (rt_.ended()) {
      if (!opts_.restartOnEnd) break;
      log::debugf("frame {}: the game ended; it starts again (--restart-on-end)", n);
      rt_.restartAfterEnd();
    }
    if (!opts_.headless) {
      auto next = now + framePeriod;
      if (clock::now() < next) std::this_thread::sleep_until(next);
    }
  }
  if (!rt_.ended()) {
    rt_.game_end();
    rt_.endFrame();
  }
  game.shutdown();
  platform_->shutdown();
  // FW_BY_NAME_REPORT names a file that gets, appended, what the run's step and draw events
  // looked up by name (engine/core/by_name.hpp): the suite's flows set it to gather them all.
  if (const char* report = std::getenv("FW_BY_NAME_REPORT"); report && *report && !byname::seen().empty())
    std::ofstream(report, std::ios::app) << byname::describe(byname::seen());
  // A dump or picture that was asked for and not written fails the run, so a script that
  // relies on it never reads a stale file as this run's.
  return failedOutputs_ > 0 ? 1 : 0;
}

void App::frame(long n) {
  if (haveScript_) {
    ScriptTarget* target = platform_->scriptInput();
    GlobalsOnlyTarget fallback(*game_, game_->globals(), rt_);
    script_.apply(n, target ? *target : fallback);
  }
  platform_->afterInput();
  rt_.runStep();
  platform_->beginWorldDraw();
  rt_.runDraw();
  platform_->beginGuiDraw();
  rt_.runDrawGui();
  platform_->endDraw();
  for (const FrameFile& d : opts_.dumps)
    if (d.frame == n && !writeDump(d.file, rt_, game_->globals())) {
      std::fprintf(stderr, "fizzlewick: the dump of frame %ld could not be written to %s\n", n, d.file.c_str());
      ++failedOutputs_;
    }
  for (const FrameFile& s : opts_.screenshots)
    if (s.frame == n && !platform_->screenshot(s.file)) {
      std::fprintf(stderr, "fizzlewick: the screenshot of frame %ld could not be written to %s\n", n, s.file.c_str());
      ++failedOutputs_;
    }
  rt_.endFrame();
  platform_->present();
}

}  // namespace fw::app
