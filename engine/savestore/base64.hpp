#pragma once
// Base64 with the standard alphabet (A-Z a-z 0-9 + /) and '=' padding.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fw::base64 {

std::string encode(std::span<const std::uint8_t> bytes);
// Blanks and line breaks are skipped and padding may be left off; any other character
// outside the alphabet gives nothing.
std::optional<std::vector<std::uint8_t>> decode(std::string_view text);

}  // namespace fw::base64
