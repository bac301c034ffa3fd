/*
 * Cuts a line at its first colon, then looks for a bracketed part in what stands before it. Each
 * early return leaves the fields not yet reached at their defaults, and the parts are copies, so
 * the result does not depend on the line's storage.
 */
#include "engine/dialogue/line_parts.hpp"

namespace fw::dialogue {

namespace {
std::string_view trimControl(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= 32) s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32) s.remove_suffix(1);
  return s;
}
}  // namespace

LineParts splitLine(std::string_view line) {
  LineParts p;
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) {
    p.speech = std::string(line);
    return p;
  }
  p.speech = std::string(trimControl(line.substr(colon + 1)));
  const std::string_view head = line.substr(0, colon);
  const std::size_t open = head.find('[');
  const std::size_t close = head.find(']');
  // Without a '[' the count is npos and the whole head is taken.
  p.speaker = std::string(trimControl(head.substr(0, open)));
  if (open == std::string_view::npos) {
    p.malformed = close != std::string_view::npos;
    return p;
  }
  const std::size_t end = head.find(']', open);
  // A ']' ahead of the '[' spoils the line even when a proper pair follows, as in "a]b[c]: hi".
  if (end == std::string_view::npos || close < open) {
    p.malformed = true;
    return p;
  }
  p.data = std::string(trimControl(head.substr(open + 1, end - open - 1)));
  p.hasData = true;
  return p;
}

}  // namespace fw::dialogue
