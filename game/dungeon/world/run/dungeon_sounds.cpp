/*
 * Looks sounds up by name in the mixer and plays or queries them, answering -4 when there is no
 * mixer or the lookup gives a negative index.
 */
#include "game/dungeon/world/run/dungeon_sounds.hpp"

#include "engine/audio/mixer.hpp"
#include "game/core/audio/sound_system.hpp"
#include "game/core/game/random_streams.hpp"

namespace fw::game {

double audio_play_randomPitch(std::string_view sound, double low, double high, double gain) {
  audio::Mixer* m = mixer();
  // A missing mixer or sound still goes on to the index overload as a negative index, so the pitch
  // draw happens there either way.
  return audio_play_randomPitch(m ? m->findQuiet(sound) : -4, low, high, gain);
}

double audio_play_randomPitch(int s, double low, double high, double gain) {
  // Drawn before the early return, so the Sounds stream advances by one call whether or not
  // anything is heard.
  const double pitch = rng(Stream::Sounds).random_range(low, high);
  audio::Mixer* m = mixer();
  if (!m || s < 0) return -4;
  audio::PlayParams p;
  p.priority = 1;
  p.gain = gain;
  p.pitch = pitch;
  return static_cast<double>(m->play(s, p).v);
}

double audio_play_at_priority(std::string_view sound, int priority) {
  audio::Mixer* m = mixer();
  if (!m) return -4;
  const int s = m->findQuiet(sound);
  if (s < 0) return -4;
  audio::PlayParams p;
  p.priority = priority;
  return static_cast<double>(m->play(s, p).v);
}

bool audio_is_playing(std::string_view sound) {
  audio::Mixer* m = mixer();
  if (!m) return false;
  const int s = m->findQuiet(sound);
  return s >= 0 && m->isPlaying(s);
}

}  // namespace fw::game
