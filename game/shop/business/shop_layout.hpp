#pragma once
#include "engine/core/value.hpp"
#include "game/shop/shop_globals.hpp"

namespace fw::game {

// The comfort of a shop layout record: each piece's "Comfort_Value", in member order,
// capped at shopGlobal.ComfortValue_max after each addition.
double layoutComfort(const Value& layout);

// The shop floor as a new game finds it: three tables and a counter along the top row,
// chairs facing them; the save's record of pieces ("furniture_<n>" -> {id, x, y, grid_x,
// grid_y, dir}).
Value newGameShopLayout();

}  // namespace fw::game
