#pragma once
#include "game/core/module.hpp"

namespace fw::game {

// The story: the dialogue box, toasts, quests and their progress, cutscenes, and the first
// days' guide.
GameModule storyModule();

}  // namespace fw::game
