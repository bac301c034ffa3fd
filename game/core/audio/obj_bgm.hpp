#pragma once
// obj_bgm: the music controller, placed in the title room and alive for the whole run.
//
//   create      applies the saved volumes (master, music group, effects group) and starts
//               with no track
//   room start  picks the new room's track (rooms it does not know keep the current one)
//   step        keeps coreGlobal.currentBGM looping, switching away from coreGlobal.lastBGM when
//               the two differ; then the developer volume keys
//
// Changing the track from anywhere is bgm_change(sound): the previous choice goes to
// coreGlobal.lastBGM and the controller does the rest within one step. It compares the two
// globals instead of watching for writes, so a writer may run before or after it in a
// frame. Music plays and switches while the game is paused.
#include <optional>
#include <string_view>

#include "engine/audio/mixer.hpp"
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "game/core/globals.hpp"

namespace fw::game {

class obj_bgm : public Instance {
  FW_OBJECT(obj_bgm, Instance)
 public:
  obj_bgm() { persistent = true; }
  void create() override;
  void roomStart() override;
  void step() override;
  void draw() override {}

  // Background tracks play above every effect when voices run short.
  static constexpr int kMusicPriority = 100;
  static constexpr double kVolumeStep = 0.01;  // per held step of F5..F8

  FW_FIELD(bool, mute, false);  // developer mute (M while shortcuts are on)
  FW_FIELD(double, globalVolume, 1);  // master gain as the developer keys set it; not saved
  FW_FIELD(double, musicVolume, 1);  // music group's gain as the developer keys set it; not saved

 private:
  void keepTrackPlaying();
  void start(audio::Mixer& m, int track);
  void developerKeys();

  int startedTrack_ = -4;  // the track this controller last started, while it is current
};

// The track a room starts with, by sound name: "" for silence, nothing for a room that
// keeps whatever plays. Town rooms take the night track from 19:00 of game time.
std::optional<std::string_view> bgm_track_for_room(std::string_view room, double gameTime);

// Switches the background track (a sound index, -4 for silence).
void bgm_change(int sound);
void bgm_change(std::string_view soundName);

// Sets the master and group gains from the settings document (whole percentages, taken
// as 0..1); the defaults when there is no settings document. No-op without sound.
void bgm_apply_saved_volumes();
// The music group back at the saved "MusicVolume" (after a minigame silenced it).
void bgm_restore_music_volume();

}  // namespace fw::game
