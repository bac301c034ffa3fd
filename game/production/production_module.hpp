#pragma once
#include "game/core/module.hpp"

namespace fw::game {

// Production: farming's soil plots.
GameModule productionModule();

}  // namespace fw::game
