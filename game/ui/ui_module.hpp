#pragma once
#include "game/core/module.hpp"

namespace fw::game {

// The interface kit and the title screen: input sources and verbs, the cursor and touch
// controls, widgets, the item slots and item bar, the title with its settings panel.
GameModule uiModule();

}  // namespace fw::game
