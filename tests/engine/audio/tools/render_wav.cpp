// Renders sounds of a sound manifest to WAV files for listening, with a line of figures
// per sound (length, peak, loudness, render time).
//   fw_sound_render <sounds dir> <out dir> [name ...]     (no names: every sound)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/manifest.hpp"
#include "engine/audio/sound_bank.hpp"
#include "engine/audio/wav.hpp"

using namespace fw::audio;

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <sounds dir> <out dir> [name ...]\n", argv[0]);
    return 2;
  }
  const std::filesystem::path dir = argv[1], out = argv[2];
  std::filesystem::create_directories(out);
  const std::vector<std::string> only(argv + 3, argv + argc);

  const auto t0 = std::chrono::steady_clock::now();
  const SoundBank bank = loadSoundBank(dir);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  std::printf("rendered %zu sounds in %.0f ms\n", bank.sounds.size(), ms);

  int failed = 0;
  for (const SoundAsset& s : bank.sounds) {
    if (!only.empty() && std::find(only.begin(), only.end(), s.name) == only.end()) continue;
    double peak = 0, sum = 0;
    for (std::int16_t v : s.pcm->samples) {
      peak = std::max(peak, std::abs(v / 32768.0));
      sum += (v / 32768.0) * (v / 32768.0);
    }
    const double rms = s.pcm->empty() ? 0 : std::sqrt(sum / s.pcm->samples.size());
    const bool ok = writeWav(out / (s.name + ".wav"), *s.pcm);
    failed += ok ? 0 : 1;
    std::printf("%-40s %-5s %7.2f s  peak %.2f  rms %.3f\n", s.name.c_str(), std::string(groupName(s.group)).c_str(),
                s.pcm->seconds(), peak, rms);
  }
  return failed == 0 ? 0 : 1;
}
