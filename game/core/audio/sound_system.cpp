#include "game/core/audio/sound_system.hpp"

namespace fw::game {

namespace {
audio::Mixer* gMixer = nullptr;
}

audio::Mixer* mixer() { return gMixer; }
void setMixer(audio::Mixer* m) { gMixer = m; }

}  // namespace fw::game
