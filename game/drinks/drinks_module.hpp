#pragma once
#include "game/core/module.hpp"

namespace fw::game {

// Drink making: the drink in the cup and the judging of free drink making.
GameModule drinksModule();

}  // namespace fw::game
