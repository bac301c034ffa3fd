/*
 * Trims blanks and one '+', which std::from_chars would refuse, then reads the rest without regard
 * to locale.
 */
#include "engine/files/number_text.hpp"

#include <charconv>
#include <cmath>
#include <system_error>

namespace fw::files {

std::optional<double> parseNumber(std::string_view text) {
  const char* ws = " \t\r\n\f\v";
  std::size_t b = text.find_first_not_of(ws);
  if (b == std::string_view::npos) return std::nullopt;
  text = text.substr(b, text.find_last_not_of(ws) - b + 1);
  if (text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+' || text.front() == ' ') return std::nullopt;
  double d = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d, std::chars_format::general);
  // from_chars stops at the first character it can't use ("12px" ends after the 2) and accepts
  // "inf" and "nan", hence all three tests.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(d)) return std::nullopt;
  return d;
}

}  // namespace fw::files
