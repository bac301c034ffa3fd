#include "game/core/audio/sfx.hpp"

#include "game/core/audio/sound_system.hpp"

namespace fw::game {

double play_sfx(std::string_view name) {
  audio::Mixer* m = mixer();
  if (!m) return -4;
  int sound = m->find(name);
  if (sound < 0) return -4;
  return static_cast<double>(m->restart(sound).v);
}

double play_sfx_layered(std::string_view name) {
  audio::Mixer* m = mixer();
  if (!m) return -4;
  return static_cast<double>(m->play(name).v);
}

}  // namespace fw::game
