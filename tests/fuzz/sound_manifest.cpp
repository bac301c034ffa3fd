// The sound manifest: one line per sound.
#include "engine/audio/manifest.hpp"
#include "tests/fuzz/fuzz_target.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fw::fuzz::quiet();
  std::vector<std::string> errors;
  (void)fw::audio::parseManifest(fw::fuzz::text(data, size), errors);
  return 0;
}
