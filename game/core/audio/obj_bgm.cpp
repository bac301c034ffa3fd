// Sections: room tracks, track protocol, volumes, events, developer keys.
#include "game/core/audio/obj_bgm.hpp"

#include <algorithm>
#include <cmath>

#include "engine/input/devices.hpp"
#include "engine/input/keycodes.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/audio/sound_system.hpp"
#include "game/core/globals.hpp"
#include "game/core/persistence/config_file.hpp"

namespace fw::game {

namespace {

constexpr double kNightFrom = 68400;  // 19:00 in game seconds

struct RoomTrack {
  std::string_view room;
  std::string_view track;  // "" for silence; "town" for the day or night town track
};

constexpr RoomTrack kRoomTracks[] = {
    {"room_title", "sfx_BGM_title"},
    {"room_opening", "sfx_BGM_opening"},
    {"room_myroom", "sfx_BGM_myRoom"},
    {"room_livingroom_1F", "sfx_BGM_livingroom"},
    {"room_livingroom_2F", "sfx_BGM_livingroom"},
    {"room_huge", "town"},
    {"room_businessRegion", "town"},
    {"room_neighborhood", "town"},
    {"room_beveragesShop", "sfx_BGM_beveragesShop"},
    {"room_beveragesShop_0", "sfx_BGM_beveragesShop"},
    {"room_beveragesShop_bartending", "sfx_BGM_beveragesShop"},
    {"room_beveragesShop_preparation", "sfx_BGM_beveragesShop"},
    {"room_beveragesShop_0_preparation", "sfx_BGM_beveragesShop"},
    {"room_beveragesShop_bartending_free", "sfx_BGM_cutScenrs_bartending_free"},
    // The dungeon's own looping track comes from obj_impulseLight.
    {"room_Dungeon", ""},
};

// Volumes move in whole hundredths, so a hundred held steps land exactly on 0 or 1.
double stepVolume(double v, double by) {
  return std::clamp(std::round((v + by) * 100) / 100, 0.0, 1.0);
}

// A settings percentage as a gain; a hand-edited file outside 0..100 is held to the range.
double percentGain(const ConfigFile* config, std::string_view key) {
  const Value v = config ? config->get(key) : Value();
  const double percent = v.isNumber() ? v.real() : 100;
  return std::clamp(percent / 100, 0.0, 1.0);
}

}  // namespace

// --- room tracks ---------------------------------------------------------------------------

std::optional<std::string_view> bgm_track_for_room(std::string_view room, double gameTime) {
  for (const RoomTrack& r : kRoomTracks) {
    if (r.room != room) continue;
    if (r.track == "town") return gameTime >= kNightFrom ? "sfx_BGM_townNight" : "sfx_BGM_townDaytime";
    return r.track;
  }
  return std::nullopt;
}

// --- track protocol ------------------------------------------------------------------------

void bgm_change(int sound) {
  coreGlobal.lastBGM = coreGlobal.currentBGM;
  coreGlobal.currentBGM = sound;
}

void bgm_change(std::string_view soundName) { bgm_change(soundName.empty() ? -4 : soundIndex(soundName)); }

// --- volumes -------------------------------------------------------------------------------

void bgm_apply_saved_volumes() {
  audio::Mixer* m = mixer();
  if (!m) return;
  const ConfigFile* config = coreGlobal.Config.get();
  m->setMasterGain(percentGain(config, "GlobalVolume"));
  m->setGroupGain(audio::Group::Music, percentGain(config, "MusicVolume"));
  m->setGroupGain(audio::Group::Effects, percentGain(config, "SFXVolume"));
}

void bgm_restore_music_volume() {
  if (audio::Mixer* m = mixer()) m->setGroupGain(audio::Group::Music, percentGain(coreGlobal.Config.get(), "MusicVolume"));
}

// --- events --------------------------------------------------------------------------------

void obj_bgm::create() {
  // Every sound is loaded with the mixer at start-up, so both groups are ready here.
  bgm_apply_saved_volumes();
  coreGlobal.currentBGM = -4;
  coreGlobal.lastBGM = -4;
  mute = false;
  // The developer keys start from full volume whatever the settings say.
  globalVolume = 1;
  musicVolume = 1;
}

void obj_bgm::roomStart() {
  coreGlobal.lastBGM = coreGlobal.currentBGM;
  if (auto track = bgm_track_for_room(runtime().roomName(), coreGlobal.GameTime))
    coreGlobal.currentBGM = track->empty() ? -4 : soundIndex(*track);
}

void obj_bgm::step() {
  keepTrackPlaying();
  developerKeys();
}


// A change starts the new track from its beginning and stops the old one; a track that
// carries on (the same sound in the next room) is never restarted, and one that ended or
// was stopped by anyone else starts again from its beginning.
//
// Besides coreGlobal.lastBGM, the controller stops the track it started itself as soon as
// that is no longer the current one. A writer that runs between a room start and this
// step (a placed instance's create event, a planner that steps first) moves the room's
// track into coreGlobal.lastBGM, and the room before's track would otherwise play on under the
// new one; the same goes for a change to a track that another object already plays.
void obj_bgm::keepTrackPlaying() {
  audio::Mixer* m = mixer();
  if (!m) return;
  const int current = coreGlobal.currentBGM;
  const int last = coreGlobal.lastBGM;
  if (startedTrack_ != current) {
    if (startedTrack_ != -4) m->stopSound(startedTrack_);
    startedTrack_ = -4;
  }
  if (last != current && !mute && !m->isPlaying(current)) {
    if (last != -4) m->stopSound(last);
    if (current != -4) start(*m, current);
  }
  if (mute) {
    if (m->isPlaying(current)) m->stopSound(current);
  } else if (current != -4 && !m->isPlaying(current)) {
    start(*m, current);
  }
}

void obj_bgm::start(audio::Mixer& m, int track) {
  m.play(track, audio::PlayParams{.priority = kMusicPriority, .loop = true});
  startedTrack_ = track;
}

// --- developer keys ------------------------------------------------------------------------

// Held keys act every step, unscaled by the frame time, with no developer switch; the
// values are never written to the settings.
void obj_bgm::developerKeys() {
  input::Devices* devices = input::Devices::currentPtr();
  if (!devices) return;
  const input::Keyboard& kb = devices->keyboard();
  audio::Mixer* m = mixer();
  auto master = [&](double by) {
    globalVolume = stepVolume(globalVolume, by);
    if (m) m->setMasterGain(globalVolume);
  };
  auto music = [&](double by) {
    musicVolume = stepVolume(musicVolume, by);
    if (m) m->setGroupGain(audio::Group::Music, musicVolume);
  };
  if (kb.held(input::vk::function(5)) && globalVolume > 0) master(-kVolumeStep);
  if (kb.held(input::vk::function(6)) && globalVolume < 1) master(kVolumeStep);
  if (kb.held(input::vk::function(7)) && musicVolume > 0) music(-kVolumeStep);
  if (kb.held(input::vk::function(8)) && musicVolume < 1) music(kVolumeStep);
  if (coreGlobal.Shortcut && kb.pressed(input::vk::letter('M'))) mute = !mute;
}

}  // namespace fw::game
