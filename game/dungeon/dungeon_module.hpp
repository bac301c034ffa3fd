#pragma once
#include "game/core/module.hpp"

namespace fw::game {

// The night's dungeon: bullets, passive skills, the ingredient rewards, the boss flags and
// the trip in.
GameModule dungeonModule();

}  // namespace fw::game
