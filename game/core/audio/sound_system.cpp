#include "game/core/audio/sound_system.hpp"

#include "engine/runtime/assets.hpp"

namespace fw::game {

audio::Mixer* mixer() { return audio::Mixer::currentPtr(); }
void setMixer(audio::Mixer* m) { audio::Mixer::setCurrent(m); }

int soundIndex(std::string_view name) {
  if (audio::Mixer* m = mixer()) return m->find(name);
  // Runs without sound still name tracks by index (dumps, scripts); the registry is empty
  // when no platform loaded sounds, so it stays quiet.
  return assets().findQuiet(AssetKind::Sound, name);
}

}  // namespace fw::game
