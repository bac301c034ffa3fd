#pragma once
#include "game/core/module.hpp"

namespace fw::game {

// The minigames: beat fishing's tables, the arcade machine and its flappy game.
GameModule minigamesModule();

}  // namespace fw::game
