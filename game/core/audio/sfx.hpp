#pragma once
// Sound effects by name for game code. Interface sounds are restarted rather than layered:
// a playing instance of the sound is stopped before it plays again.
#include <string_view>

#include "game/core/audio/sound_system.hpp"

namespace fw::game {

// Plays a sound effect (restarting it); -4 when there is no such sound or no sound device.
// Step events pass a kept index (play_sfx(keptSound<"sfx_UI_select">())); the name is for
// sounds named by data.
double play_sfx(std::string_view name);
double play_sfx(int sound);
// Plays without stopping earlier instances (footsteps, hits).
double play_sfx_layered(std::string_view name);
double play_sfx_layered(int sound);
// A roll's sound, the same for the town and the night player: the last roll's sound (its
// voice `previous`) is stopped if it still plays, then one of "sfx_player_roll_1" to "_4"
// plays, drawn from the sounds stream. Answers the new voice (-4 when none).
double play_roll_sound(double previous);
// A footstep: unless one of the four takes is still playing, one of them plays, drawn from the
// sounds stream (steps come every frame of a walk; they must not pile up). The takes are a
// constant table of names, kept by address (keptSoundAt).
void play_footstep(const char* const (&takes)[4]);

}  // namespace fw::game
