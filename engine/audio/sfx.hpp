#pragma once
// Sound-effect recipes (.sfx files): one or more tone layers mixed together, each with its
// pitch, how long it is held and when it starts, plus an optional echo over the whole.
//
//   # a two-note chime
//   volume = 0.8            whole-sound level        rate = 44100   samples per second
//   echo_time = 0.09        echo_feedback = 0.3      echo_mix = 0.25
//   wave = sine             any tone setting (tone.hpp) for the first layer, and:
//   note = E6               pitch: a note name or Hz (also `freq`)
//   hold = 0.05             seconds held before the release
//   [layer]                 a further layer, with its own settings and
//   delay = 0.07            the seconds after the sound's start that it begins
//
// The lines above the first [layer] form a layer of their own when they hold any layer
// setting; the sound-wide keys (volume, rate, echo_*) belong only there.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/mixdown.hpp"
#include "engine/audio/pcm.hpp"
#include "engine/audio/tone.hpp"

namespace fw::audio {

struct SfxLayer {
  Tone tone;
  double frequency = 440;  // Hz
  double hold = 0.1;       // seconds
  double delay = 0;        // seconds from the start of the sound
};

struct SfxRecipe {
  std::vector<SfxLayer> layers;
  double volume = 1;
  Echo echo;
  int rate = 44100;
};

// Reads a recipe; problems go to `errors` ("line N: ...") and the rest is still read.
SfxRecipe parseSfx(std::string_view text, std::vector<std::string>& errors);

double sfxSeconds(const SfxRecipe& recipe);
Pcm renderSfx(const SfxRecipe& recipe);

}  // namespace fw::audio
