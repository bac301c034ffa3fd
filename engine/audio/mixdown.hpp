#pragma once
// Finishing a float mix into a Pcm: the echo that effects and songs may ask for, and the
// conversion to 16-bit samples.
#include <vector>

#include "engine/audio/pcm.hpp"

namespace fw::audio {

struct Echo {
  double time = 0;      // seconds between repeats; 0 for none
  double feedback = 0;  // share of each repeat fed into the next, 0..0.95
  double mix = 0;       // level of the repeats against the dry sound
  bool active() const { return time > 0 && mix > 0; }
};

// Seconds after the dry sound ends until the repeats have died away (capped at 2 s).
double echoTail(const Echo& echo);

// Adds the repeats to `mix` in place. With `wrap` the buffer is taken as a loop: repeats
// that would run past the end come round to the start, so a looping song has no seam.
void applyEcho(std::vector<float>& mix, int rate, const Echo& echo, bool wrap);

// Scales by `volume` and converts to 16-bit; a mix that would pass 95% of full scale is
// scaled down as a whole instead of clipping.
Pcm toPcm(const std::vector<float>& mix, int rate, double volume = 1.0);

}  // namespace fw::audio
