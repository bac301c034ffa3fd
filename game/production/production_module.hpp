#pragma once
#include "game/core/module.hpp"

namespace fw::game {

// Production: the farm's soil and crops, the trees and scattered things to gather, and the
// processing timers that carry machine jobs across days.
GameModule productionModule();

}  // namespace fw::game
