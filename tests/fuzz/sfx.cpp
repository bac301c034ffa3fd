// Sound effect recipes (.sfx): parsing, and rendering those short enough to render quickly
// (the limits bound every recipe; this bound keeps each run fast).
#include "engine/audio/sfx.hpp"
#include "tests/fuzz/fuzz_target.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fw::fuzz::quiet();
  std::vector<std::string> errors;
  const fw::audio::SfxRecipe r = fw::audio::parseSfx(fw::fuzz::text(data, size), errors);
  if (fw::audio::sfxSeconds(r) * r.rate * static_cast<double>(r.layers.size()) < 400000) (void)fw::audio::renderSfx(r);
  return 0;
}
