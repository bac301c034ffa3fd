#include "engine/audio/tone.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

// Sections: envelope, pitch (control rate), oscillator, filters, block rendering, note names.
// Pitch, duty and filter cut-off change at a control rate of one update per 32 samples
// (under a millisecond): smooth to the ear and far cheaper than per-sample exp2/tan.

namespace fw::audio {

namespace {

constexpr int kControlBlock = 32;
constexpr double kMinAttack = 0.001;   // a zero attack clicks; 1 ms still sounds instant
constexpr double kMinRelease = 0.003;

double attackOf(const Tone& t) { return std::max(t.attack, kMinAttack); }
double releaseOf(const Tone& t) { return std::max(t.release, kMinRelease); }

// ---- envelope -------------------------------------------------------------------------
// Level while held; decay and release follow a squared curve, which the ear hears as an
// even fade where a straight line sounds like it stops short.
double heldLevel(const Tone& t, double time) {
  const double a = attackOf(t);
  if (time < a) return time / a;
  time -= a;
  if (t.decay > 0 && time < t.decay) {
    const double u = 1.0 - time / t.decay;
    return t.sustain + (1.0 - t.sustain) * u * u;
  }
  return t.sustain;
}

double envelope(const Tone& t, double time, double hold) {
  if (time < hold) return heldLevel(t, time);
  const double r = releaseOf(t);
  const double u = 1.0 - (time - hold) / r;
  return u > 0 ? heldLevel(t, hold) * u * u : 0.0;
}

// ---- pitch ----------------------------------------------------------------------------
double arpOffset(const Tone& t, double since) {
  if (t.arp.empty() || t.arpStep <= 0) return 0;
  auto i = static_cast<std::size_t>(since / t.arpStep);
  i = t.arpLoop ? i % t.arp.size() : std::min(i, t.arp.size() - 1);
  return t.arp[i];
}

double semitonesAt(const Tone& t, double time) {
  const double since = t.repeat > 0 ? std::fmod(time, t.repeat) : time;
  double s = t.slide * since + 0.5 * t.slideAccel * since * since + arpOffset(t, since);
  if (t.vibratoDepth != 0) {
    const double fadeIn = t.vibratoDelay > 0 ? std::min(time / t.vibratoDelay, 1.0) : 1.0;
    s += t.vibratoDepth * fadeIn * std::sin(2 * std::numbers::pi * t.vibratoRate * time);
  }
  return s;
}

// ---- oscillator -----------------------------------------------------------------------
// PolyBLEP softens the square's and saw's jumps so high notes do not alias into a hiss.
double polyBlep(double ph, double dt) {
  if (ph < dt) {
    ph /= dt;
    return ph + ph - ph * ph - 1.0;
  }
  if (ph > 1.0 - dt) {
    ph = (ph - 1.0) / dt;
    return ph * ph + ph + ph + 1.0;
  }
  return 0.0;
}

// sin(2 pi t) for t in [0, 1): folded to a quarter turn and a 7th-order series there, within
// 2e-4 of the true value (far below what 16-bit output can show) and several times faster.
double sinTurns(double t) {
  const double sign = t < 0.5 ? 1.0 : -1.0;
  if (t >= 0.5) t -= 0.5;
  if (t > 0.25) t = 0.5 - t;
  const double a = 2 * std::numbers::pi * t, a2 = a * a;
  return sign * a * (1.0 - a2 / 6.0 * (1.0 - a2 / 20.0 * (1.0 - a2 / 42.0)));
}

struct Oscillator {
  double phase = 0;
  double noiseClock = 0;
  double noiseValue = 0;
  std::uint32_t noiseState = 1;

  double nextNoise() {
    // xorshift32: small, fast and the same on every machine.
    noiseState ^= noiseState << 13;
    noiseState ^= noiseState >> 17;
    noiseState ^= noiseState << 5;
    return static_cast<double>(noiseState) / 2147483648.0 - 1.0;
  }

  template <Wave W>
  double next(double dt, double duty) {
    double v = 0;
    if constexpr (W == Wave::Square) {
      // Shifted by the pulse's average so a narrow duty adds no DC offset to the mix.
      v = (phase < duty ? 1.0 : -1.0) + (1.0 - 2.0 * duty);
      v += polyBlep(phase, dt);
      double fall = phase - duty;
      if (fall < 0) fall += 1.0;
      v -= polyBlep(fall, dt);
    } else if constexpr (W == Wave::Saw) {
      v = 2.0 * phase - 1.0 - polyBlep(phase, dt);
    } else if constexpr (W == Wave::Triangle) {
      v = 1.0 - 4.0 * std::abs(phase - 0.5);
    } else if constexpr (W == Wave::Sine) {
      v = sinTurns(phase);
    } else {
      // Sample-and-hold noise, 16 values a period: the pitch sets its colour, from a
      // rumble at low notes to a white hiss at high ones.
      noiseClock += dt * 16.0;
      if (noiseClock >= 1.0) {
        noiseClock -= std::floor(noiseClock);
        noiseValue = nextNoise();
      }
      v = noiseValue;
    }
    phase += dt;
    if (phase >= 1.0) phase -= 1.0;
    return v;
  }
};

// ---- filters --------------------------------------------------------------------------
// Low-pass: a trapezoidal state-variable filter, stable at any cut-off and resonance.
struct LowPass {
  double a1 = 0, a2 = 0, a3 = 0, ic1 = 0, ic2 = 0;
  void tune(double cutoff, double resonance, int rate) {
    cutoff = std::clamp(cutoff, 20.0, 0.45 * rate);
    const double g = std::tan(std::numbers::pi * cutoff / rate);
    const double k = 2.0 - 2.0 * std::clamp(resonance, 0.0, 0.95);
    a1 = 1.0 / (1.0 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
  }
  double process(double x) {
    const double v3 = x - ic2;
    const double v1 = a1 * ic1 + a2 * v3;
    const double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    return v2;
  }
};

struct HighPass {
  double a = 1, prevIn = 0, prevOut = 0;
  void tune(double cutoff, int rate) {
    const double rc = 1.0 / (2 * std::numbers::pi * std::max(cutoff, 1.0));
    a = rc / (rc + 1.0 / rate);
  }
  double process(double x) {
    prevOut = a * (prevOut + x - prevIn);
    prevIn = x;
    return prevOut;
  }
};

// Everything a block needs once its control values are known.
struct BlockState {
  Oscillator osc;
  LowPass lp;
  HighPass hp;
};

// One block: oscillator, filters and envelope (straight from `env` by `step` a sample) in a
// single pass; wave and filters are template arguments so the loop holds no switch.
template <Wave W, bool Low, bool High>
void renderBlock(BlockState& st, float* out, std::size_t len, double dt, double duty, double env, double step) {
  for (std::size_t k = 0; k < len; ++k) {
    double v = st.osc.next<W>(dt, duty);
    if constexpr (Low) v = st.lp.process(v);
    if constexpr (High) v = st.hp.process(v);
    out[k] = static_cast<float>(v * (env + step * static_cast<double>(k)));
  }
}

template <Wave W>
void renderBlockOf(BlockState& st, bool low, bool high, float* out, std::size_t len, double dt, double duty,
                   double env, double step) {
  if (low && high) renderBlock<W, true, true>(st, out, len, dt, duty, env, step);
  else if (low) renderBlock<W, true, false>(st, out, len, dt, duty, env, step);
  else if (high) renderBlock<W, false, true>(st, out, len, dt, duty, env, step);
  else renderBlock<W, false, false>(st, out, len, dt, duty, env, step);
}

}  // namespace

// ---- renderTone -----------------------------------------------------------------------
std::size_t toneSamples(const Tone& tone, double hold, int rate) {
  const double seconds = std::max(hold, 0.0) + releaseOf(tone);
  return static_cast<std::size_t>(std::ceil(seconds * rate));
}

void renderTone(const Tone& tone, double frequency, double hold, int rate, std::span<float> out) {
  hold = std::max(hold, 0.0);
  const std::size_t n = std::min(out.size(), toneSamples(tone, hold, rate));
  BlockState st;
  st.osc.noiseState = tone.seed == 0 ? 0x9E3779B9u : tone.seed;
  const bool low = tone.lowpass > 0, high = tone.highpass > 0;
  if (high) st.hp.tune(tone.highpass, rate);
  const double nyquistGuard = 0.49 * rate;
  float* dst = out.data();

  // Block by block: control values once, then every sample of the block in one pass, the
  // envelope running straight between its values at the block's two ends.
  for (std::size_t b = 0; b < n; b += kControlBlock) {
    const std::size_t len = std::min<std::size_t>(kControlBlock, n - b);
    const double t0 = static_cast<double>(b) / rate, t1 = static_cast<double>(b + len) / rate;
    const double hz = std::clamp(frequency * std::exp2(semitonesAt(tone, t0) / 12.0), 1.0, nyquistGuard);
    const double dt = hz / rate;
    const double duty = std::clamp(tone.duty + tone.dutySweep * t0, 0.05, 0.95);
    if (low) st.lp.tune(tone.lowpass * std::exp2(tone.lowpassSweep * t0), tone.resonance, rate);
    const double e0 = envelope(tone, t0, hold) * tone.gain, e1 = envelope(tone, t1, hold) * tone.gain;
    const double step = (e1 - e0) / static_cast<double>(len);
    float* o = dst + b;
    switch (tone.wave) {
      case Wave::Square: renderBlockOf<Wave::Square>(st, low, high, o, len, dt, duty, e0, step); break;
      case Wave::Saw: renderBlockOf<Wave::Saw>(st, low, high, o, len, dt, duty, e0, step); break;
      case Wave::Triangle: renderBlockOf<Wave::Triangle>(st, low, high, o, len, dt, duty, e0, step); break;
      case Wave::Sine: renderBlockOf<Wave::Sine>(st, low, high, o, len, dt, duty, e0, step); break;
      case Wave::Noise: renderBlockOf<Wave::Noise>(st, low, high, o, len, dt, duty, e0, step); break;
    }
  }
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(n), out.end(), 0.0f);
}

// ---- note names -----------------------------------------------------------------------
bool noteFrequency(std::string_view name, double& hz) {
  static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return false;
  int semi = kSemitone[name[0] - 'A'];
  std::size_t i = 1;
  if (name[i] == '#') ++semi, ++i;
  else if (name[i] == 'b') --semi, ++i;
  if (i >= name.size()) return false;
  int octave = 0;
  for (; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return false;
    octave = octave * 10 + (name[i] - '0');
    if (octave > 10) return false;
  }
  const int midi = 12 * (octave + 1) + semi;
  hz = 440.0 * std::exp2((midi - 69) / 12.0);
  return true;
}

}  // namespace fw::audio
