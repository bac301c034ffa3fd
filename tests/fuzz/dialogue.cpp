// Dialogue scripts: loading, then playing every node a few steps (lines, options, waits).
#include "engine/dialogue/runner.hpp"
#include "tests/fuzz/fuzz_target.hpp"

// Loads the input as a script into one long-lived runner, then starts its nodes in turn and
// answers whatever state each is in.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fw::fuzz::quiet();
  static fw::dialogue::Runner* runner = [] {
    auto* r = new fw::dialogue::Runner;
    r->setFallbackCommand([](std::string_view, std::span<const fw::Value>) {});
    return r;
  }();
  fw::dialogue::Runner& r = *runner;
  // The runner outlives each input, so leftover variables would make a result depend on earlier
  // inputs.
  r.clearVariables();
  r.load(fw::fuzz::text(data, size), "fuzz.yarn");
  int nodes = 0;
  for (const std::string& title : r.nodeTitles()) {
    if (++nodes > 32) break;
    r.start(title);
    // The step limit ends scripts that loop forever.
    for (int step = 0; step < 16 && !r.isStopped(); ++step) {
      switch (r.state()) {
        case fw::dialogue::State::Options: r.choose(static_cast<std::size_t>(step) % r.options().size()); break;
        case fw::dialogue::State::Waiting: r.update(1.0); break;
        case fw::dialogue::State::Paused: r.resume(); break;
        default: r.continueLine(); break;
      }
    }
  }
  return 0;
}
