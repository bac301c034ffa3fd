/*
 * Plays effects through the current mixer and hands the new voice's id back as a double, or -4
 * when there is no mixer. The play_sfx pair goes through the mixer's restart and the layered pair
 * through its play; footsteps and rolls draw a take at random and end in the layered call.
 */
#include "game/core/audio/sfx.hpp"

#include <cstdint>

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

double play_sfx(int sound) {
  audio::Mixer* m = mixer();
  if (!m || sound < 0) return -4;
  return static_cast<double>(m->restart(sound).v);
}

double play_sfx_layered(std::string_view name) {
  audio::Mixer* m = mixer();
  if (!m) return -4;
  return static_cast<double>(m->play(name).v);
}

double play_sfx_layered(int sound) {
  audio::Mixer* m = mixer();
  if (!m || sound < 0) return -4;
  return static_cast<double>(m->play(sound).v);
}

void play_footstep(const char* const (&takes)[4]) {
  if (audio::Mixer* m = mixer())
    for (const char* n : takes) {
      const int s = keptSoundAt(n);
      // Returning before the draw leaves the sounds stream where it was, so blocked steps use up
      // no random numbers.
      if (s >= 0 && m->isPlaying(s)) return;
    }
  play_sfx_layered(keptSoundAt(takes[rng(Stream::Sounds).irandom(3)]));
}

double play_roll_sound(double previous) {
  audio::Mixer* m = mixer();
  const audio::VoiceId last(static_cast<std::int64_t>(previous));
  // The sign test keeps a -4 from an earlier failed play from reaching the mixer as a voice.
  if (m && previous >= 0 && m->isPlaying(last)) m->stop(last);
  static constexpr const char* kTakes[4] = {"sfx_player_roll_1", "sfx_player_roll_2", "sfx_player_roll_3",
                                            "sfx_player_roll_4"};
  const long long take = rng(Stream::Sounds).irandom_range(1, 4);
  return play_sfx_layered(keptSoundAt(kTakes[take - 1]));
}

}  // namespace fw::game
