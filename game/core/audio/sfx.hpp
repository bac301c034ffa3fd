#pragma once
// Sound effects by name for game code. Interface sounds are restarted rather than layered:
// a playing instance of the sound is stopped before it plays again.
#include <string_view>

namespace fw::game {

// Plays a sound effect (restarting it); -4 when there is no such sound or no sound device.
double play_sfx(std::string_view name);
// Plays without stopping earlier instances (footsteps, hits).
double play_sfx_layered(std::string_view name);

}  // namespace fw::game
