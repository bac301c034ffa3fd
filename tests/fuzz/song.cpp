// Songs (.song): parsing, and rendering those short enough to render quickly (the limits
// bound every song; this bound keeps each run fast).
#include <algorithm>

#include "engine/audio/song.hpp"
#include "tests/fuzz/fuzz_target.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fw::fuzz::quiet();
  std::vector<std::string> errors;
  const fw::audio::Song s = fw::audio::parseSong(fw::fuzz::text(data, size), errors);
  // Each note renders its hold and release: the longest of those times the rows bounds the work.
  double longest = 0;
  for (const fw::audio::Instrument& i : s.instruments) longest = std::max(longest, i.hold + i.tone.release + 1);
  const double work = (fw::audio::songSeconds(s) + longest * fw::audio::songRows(s)) * s.rate;
  if (work < 2e6) (void)fw::audio::renderSong(s);
  return 0;
}
