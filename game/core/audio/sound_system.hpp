#pragma once
// The run's sound mixer as game code reaches it (set by the platform at start-up; absent in
// runs without sound, where every sound call does nothing).
#include <string_view>

#include "engine/audio/mixer.hpp"

namespace fw::game {

audio::Mixer* mixer();
void setMixer(audio::Mixer* m);

// A sound's index by name: the mixer's (a debug line when unknown), or without sound the
// asset registry's, which numbers sounds the same way; -4 when there is no such sound.
int soundIndex(std::string_view name);

}  // namespace fw::game
