#pragma once
#include "game/core/module.hpp"

namespace fw::game {

// Town life: the town player, doors and exits, the day clock's controller and the
// townsfolk's daily lines, the town path grid.
GameModule townModule();

}  // namespace fw::game
