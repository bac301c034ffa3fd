#include "engine/audio/mixdown.hpp"

#include <algorithm>
#include <cmath>

namespace fw::audio {

namespace {
constexpr double kCeiling = 0.95;  // of full scale
double clampedFeedback(const Echo& e) { return std::clamp(e.feedback, 0.0, 0.95); }
}  // namespace

double echoTail(const Echo& e) {
  if (!e.active()) return 0;
  const double fb = clampedFeedback(e);
  // Repeats until they fall below 1% of full level.
  double repeats = 1;
  if (fb > 0 && e.mix > 0.01) repeats += std::log(0.01 / e.mix) / std::log(fb);
  return std::min(2.0, std::max(1.0, repeats) * e.time);
}

void applyEcho(std::vector<float>& mix, int rate, const Echo& e, bool wrap) {
  if (!e.active() || mix.empty()) return;
  const auto n = mix.size();
  const auto d = static_cast<std::size_t>(std::lround(e.time * rate));
  if (d == 0 || d >= n) return;
  const float fb = static_cast<float>(clampedFeedback(e));
  // line[i] = dry[i] + fb * line[i - d]: the signal circulating in the delay line.
  std::vector<float> line(n, 0.0f);
  for (std::size_t i = 0; i < d; ++i) line[i] = mix[i];
  for (std::size_t i = d; i < n; ++i) line[i] = mix[i] + fb * line[i - d];
  if (wrap) {
    // A second lap round the loop: the start now hears the repeats of the end. After two
    // laps what is left is fb^(n/d) of the signal, inaudible for any sensible song.
    for (std::size_t i = 0; i < d; ++i) line[i] = mix[i] + fb * line[i + n - d];
    for (std::size_t i = d; i < n; ++i) line[i] = mix[i] + fb * line[i - d];
  }
  // The dry sound is no longer needed once the line is known: add the repeats in place.
  const float wet = static_cast<float>(e.mix);
  for (std::size_t i = n; i-- > d;) mix[i] += wet * line[i - d];
  if (wrap)
    for (std::size_t i = 0; i < d; ++i) mix[i] += wet * line[i + n - d];
}

Pcm toPcm(const std::vector<float>& mix, int rate, double volume) {
  Pcm pcm;
  pcm.rate = rate;
  pcm.samples.resize(mix.size());
  // A mix that would clip is turned down as a whole: clipping crackles, a quieter track
  // does not.
  float peak = 0;
  for (float v : mix) peak = std::max(peak, std::abs(v));
  const double loudest = peak * std::abs(volume);
  if (loudest > kCeiling) volume *= kCeiling / loudest;
  const double scale = 32767.0 * volume;
  for (std::size_t i = 0; i < mix.size(); ++i) {
    const double v = std::clamp(mix[i] * scale, -32768.0, 32767.0);
    pcm.samples[i] = static_cast<std::int16_t>(v < 0 ? v - 0.5 : v + 0.5);  // to nearest
  }
  return pcm;
}

}  // namespace fw::audio
