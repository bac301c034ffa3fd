#pragma once
// Tone: the one sound generator behind both the effect recipes and the music instruments,
// in the manner of the classic retro effect generators: an oscillator (square with a duty,
// saw, triangle, sine or noise), an attack/decay/sustain/release envelope, pitch slide,
// vibrato and arpeggio (all restarted by `repeat`), and a resonant low-pass and a one-pole
// high-pass filter. Rendering is a pure function of the parameters: same tone, same samples.
//
// Units: times in seconds, pitch moves in semitones, filter cut-offs in Hz, levels 0..1.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace fw::audio {

enum class Wave : std::uint8_t { Square, Saw, Triangle, Sine, Noise };

struct Tone {
  Wave wave = Wave::Square;
  double duty = 0.5;       // square: the share of the period spent high
  double dutySweep = 0;    // change of duty per second (kept within 0.05..0.95)

  // Envelope: rise to full over `attack`, fall to `sustain` over `decay`, hold while the
  // note is held, then fade to silence over `release`.
  double attack = 0.002;
  double decay = 0;
  double sustain = 1;
  double release = 0.03;

  double slide = 0;          // semitones per second
  double slideAccel = 0;     // semitones per second, per second
  double vibratoDepth = 0;   // semitones either side
  double vibratoRate = 5;    // Hz
  double vibratoDelay = 0;   // vibrato fades in over this long from the note's start
  std::vector<double> arp;   // semitone offsets stepped through, one per `arpStep`
  double arpStep = 0.05;
  bool arpLoop = false;      // cycle the offsets, or stay on the last one
  double repeat = 0;         // restart slide and arpeggio every so often (0: never)

  double lowpass = 0;        // cut-off in Hz, 0 for none
  double lowpassSweep = 0;   // octaves per second
  double resonance = 0;      // 0..1
  double highpass = 0;       // cut-off in Hz, 0 for none

  double gain = 1;
  std::uint32_t seed = 1;    // noise sequence
};

// Samples a tone occupies when held for `hold` seconds: the hold plus the release.
std::size_t toneSamples(const Tone& tone, double hold, int rate);

// Writes the tone at `frequency` Hz, held for `hold` seconds, over the start of `out`
// (toneSamples() long at most; a shorter `out` cuts the tone).
void renderTone(const Tone& tone, double frequency, double hold, int rate, std::span<float> out);

// Frequency in Hz of a note name such as "A4" (440), "C#5", "Eb3"; false when not a note.
bool noteFrequency(std::string_view name, double& hz);

}  // namespace fw::audio
