#pragma once
#include "engine/core/value.hpp"
#include "game/shop/shop_globals.hpp"

namespace fw::game {

// The comfort of a shop layout record at the start of a run: each usable entry's
// "Comfort_Value", in member order, capped at shopGlobal.ComfortValue_max after each
// addition (no lower bound there: the editor clamps both ends when it writes).
double layoutComfort(const Value& layout);

// The shop floor as a new game finds it: three tables and a counter along the top row,
// chairs facing them; the save's record of pieces ("furniture_<n>" -> {id, x, y, grid_x,
// grid_y, dir}).
Value newGameShopLayout();

}  // namespace fw::game
