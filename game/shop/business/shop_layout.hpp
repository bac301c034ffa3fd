#pragma once
#include "engine/core/value.hpp"
#include "game/shop/shop_globals.hpp"

namespace fw::game {

// The comfort of a shop layout record: each piece's "Comfort_Value", in member order,
// capped at shopGlobal.ComfortValue_max after each addition.
double layoutComfort(const Value& layout);

}  // namespace fw::game
