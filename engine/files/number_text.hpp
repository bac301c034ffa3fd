#pragma once
// Reading numbers out of data text without exceptions.
#include <optional>
#include <string_view>

namespace fw::files {

// The whole text as one finite number: decimal or exponent notation, surrounding blanks
// and a leading '+' allowed. Nothing for anything else, including values that overflow a
// double ("1e999") and words with digits in them ("Lv2").
std::optional<double> parseNumber(std::string_view text);

}  // namespace fw::files
