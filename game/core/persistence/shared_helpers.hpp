#pragma once
// Small helpers shared across the game: whole-file text, JSON text into records, finding
// a value in an array, one-decimal rounding.
#include <string>
#include <string_view>

#include "engine/core/value.hpp"

namespace fw::game {

// The whole text of a game data file ("task\\index.txt"), lines joined with "\n"; the
// empty text when it cannot be read.
std::string readStringFromFile(std::string_view path);

// A record for a JSON object text; undefined (with a debug line) for anything else.
Value getMapFromJsonString(std::string_view text);

// The index of the first element equal to `value` (a text never equals a number), or -1;
// -1 also when `array` is not an array.
int array_find_pos(const Value& array, const Value& value);

// `x` when whole; else its whole part plus its fraction rounded to tenths
// (2.34 -> 2.3, 2.36 -> 2.4, 2.96 -> 3). For numbers of 0 or more.
double keep_one_decimal_placeo(double x);

}  // namespace fw::game
