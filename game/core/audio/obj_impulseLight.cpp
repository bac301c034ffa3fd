/*
 * Starts the dungeon track on creation, matches its gain to the music controller's mute at each
 * step and stops it on clean-up. The voice id kept in audio_playing links the three.
 */
#include "game/core/audio/obj_impulseLight.hpp"

#include "engine/runtime/runtime.hpp"
#include "game/core/audio/obj_bgm.hpp"
#include "game/core/audio/sound_system.hpp"

namespace fw::game {

namespace {
audio::VoiceId voiceOf(double raw) { return audio::VoiceId(static_cast<std::int64_t>(raw)); }
}  // namespace

void obj_impulseLight::create() {
  depth = -9998;
  audio::Mixer* m = mixer();
  if (!m) return;
  const int track = m->find("sfx_BGM_dungeon");
  // Without this sound nothing plays and audio_playing keeps its initial -4.
  if (track < 0) return;
  const audio::VoiceId v = m->play(track, audio::PlayParams{.priority = kPriority, .loop = true});
  audio_playing = static_cast<double>(v.v);
}

void obj_impulseLight::step() {
  audio::Mixer* m = mixer();
  if (!m) return;
  const obj_bgm* bgm = runtime().first<obj_bgm>();
  // With no music controller present the track plays at full gain.
  m->setGain(voiceOf(audio_playing), bgm && bgm->mute ? 0.0 : 1.0);
}

void obj_impulseLight::cleanUp() {
  // Stops by voice id, so it ends this instance's own playback rather than the sound as a whole.
  if (audio::Mixer* m = mixer()) m->stop(voiceOf(audio_playing));
}


}  // namespace fw::game
