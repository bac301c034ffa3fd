#pragma once
// The run's sound mixer as game code reaches it (set by the platform at start-up; absent in
// runs without sound, where every sound call does nothing).
#include "engine/audio/mixer.hpp"

namespace fw::game {

audio::Mixer* mixer();
void setMixer(audio::Mixer* m);

}  // namespace fw::game
