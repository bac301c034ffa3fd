#pragma once
#include "game/core/module.hpp"

namespace fw::game {

// The minigames: beat fishing's tables.
GameModule minigamesModule();

}  // namespace fw::game
