#pragma once
#include "game/core/module.hpp"

namespace fw::game {

// The minigames: beat fishing on its metronome, with its chart and fish library; the arcade
// machine and its flappy game.
GameModule minigamesModule();

}  // namespace fw::game
