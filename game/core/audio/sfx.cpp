#include "game/core/audio/sfx.hpp"

#include <cstdint>
#include <string>

#include "game/core/audio/sound_system.hpp"
#include "game/core/game/random_streams.hpp"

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

void play_footstep(const char* const (&takes)[4]) {
  if (audio::Mixer* m = mixer())
    for (const char* n : takes) {
      const int s = m->findQuiet(n);
      if (s >= 0 && m->isPlaying(s)) return;
    }
  play_sfx_layered(takes[rng(Stream::Sounds).irandom(3)]);
}

double play_roll_sound(double previous) {
  audio::Mixer* m = mixer();
  const audio::VoiceId last(static_cast<std::int64_t>(previous));
  if (m && previous >= 0 && m->isPlaying(last)) m->stop(last);
  const long long take = rng(Stream::Sounds).irandom_range(1, 4);
  return play_sfx_layered("sfx_player_roll_" + std::to_string(take));
}

}  // namespace fw::game
