#include "game/core/audio/sound_system.hpp"

#include <unordered_map>

#include "engine/core/by_name.hpp"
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

int KeptSound::get() const {
  audio::Mixer* m = mixer();
  const std::uint64_t v = m ? m->namesVersion() : assets().namesVersion();
  if (v != version_ || m != mixer_) {
    // Filling the cache is not a look-up of the frame: the meter does not count it.
    const byname::Allowed fill;
    index_ = m ? m->find(name_) : assets().findQuiet(AssetKind::Sound, name_);
    version_ = v;
    mixer_ = m;
  }
  return index_;
}

int KeptSoundName::get(std::string_view name) const {
  audio::Mixer* m = mixer();
  const std::uint64_t v = m ? m->namesVersion() : assets().namesVersion();
  if (v != version_ || m != mixer_ || name != name_) {
    const byname::Allowed fill;
    name_.assign(name);
    index_ = name_.empty() ? -4 : m ? m->findQuiet(name_) : assets().findQuiet(AssetKind::Sound, name_);
    version_ = v;
    mixer_ = m;
  }
  return index_;
}

int keptSoundAt(const char* literal) {
  if (!literal) return -4;
  static std::unordered_map<const char*, KeptSound> kept;
  auto it = kept.find(literal);
  if (it == kept.end()) it = kept.emplace(literal, KeptSound(literal)).first;
  return it->second.get();
}

}  // namespace fw::game
