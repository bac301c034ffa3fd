#pragma once
// Pcm: one rendered sound, mono 16-bit samples at its own sample rate. What the
// synthesiser produces, what the mixer uploads and what the WAV writer stores.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace fw::audio {

struct Pcm {
  int rate = 44100;                   // samples per second
  std::vector<std::int16_t> samples;  // mono

  double seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0.0; }
  bool empty() const { return samples.empty(); }
};

}  // namespace fw::audio
