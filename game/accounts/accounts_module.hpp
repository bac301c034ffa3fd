#pragma once
#include "game/core/module.hpp"

namespace fw::game {

// Accounts and compliance: the privacy agreement the title shows.
GameModule accountsModule();

}  // namespace fw::game
