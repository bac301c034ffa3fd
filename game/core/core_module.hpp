#pragma once
#include "game/core/module.hpp"

namespace fw::game {

// The floor of the game: documents and tables, the game manager, the wipe, music, camera
// and display, language, and the contracts every module uses (the trigger bus, par_entity,
// the town player's lock, travel, the pause protocol, the run-state registry, the day's end).
GameModule coreModule();

}  // namespace fw::game
