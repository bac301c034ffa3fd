#pragma once
// Sounds of the dungeon played at a random pitch, each voice its own.
#include <string_view>

namespace fw::game {

// Plays the sound once at a pitch drawn from [low, high] for this voice alone, priority 1;
// the voice's id, -4 without the sound or a device.
double audio_play_randomPitch(std::string_view sound, double low = 0.5, double high = 1.5, double gain = 1);
// The same for a sound's index (a kept index; -4 plays nothing but still draws the pitch).
double audio_play_randomPitch(int sound, double low = 0.5, double high = 1.5, double gain = 1);
bool audio_is_playing(std::string_view sound);
// Plays the sound once at its own pitch with that priority (0 is the lowest); the voice's
// id, -4 without the sound or a device.
double audio_play_at_priority(std::string_view sound, int priority);

}  // namespace fw::game
