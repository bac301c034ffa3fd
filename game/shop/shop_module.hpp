#pragma once
#include "game/core/module.hpp"

namespace fw::game {

// The bubble-tea shop by day: reputation and favourability, the floor layout and its
// comfort, recipes and ingredients, and the shop's trips.
GameModule shopModule();

}  // namespace fw::game
