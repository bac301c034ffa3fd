/*
 * Turns the manifest text into entries, splitting each line at blanks and checking its fields in
 * turn. A refused line adds one message to `errors` and parsing goes on, so the caller gets the
 * good entries and the full list of complaints together.
 */
#include "engine/audio/manifest.hpp"

#include <fmt/format.h>
#include <unordered_set>

#include "engine/audio/recipe_text.hpp"

namespace fw::audio {

namespace {
// Treats a carriage return as a blank, so files with CRLF line ends parse alike. The views point
// into `line` and hold only while its text lives.
std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  while (true) {
    const auto start = line.find_first_not_of(" \t\r");
    if (start == std::string_view::npos) break;
    line = line.substr(start);
    const auto end = line.find_first_of(" \t\r");
    out.push_back(line.substr(0, end));
    if (end == std::string_view::npos) break;
    line = line.substr(end);
  }
  return out;
}
}  // namespace

std::vector<ManifestEntry> parseManifest(std::string_view text, std::vector<std::string>& errors) {
  std::vector<ManifestEntry> entries;
  std::unordered_set<std::string> seen;
  int lineNo = 0;
  while (!text.empty()) {
    const auto nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    // A last line without a newline empties the text, which ends the loop.
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    ++lineNo;
    const auto w = words(stripComment(line));
    if (w.empty()) continue;
    ManifestEntry e;
    e.line = lineNo;
    if (w.size() != 3) {
      errors.push_back(lineError(lineNo, "expected: name group recipe"));
      continue;
    }
    if (!parseGroup(w[1], e.group)) {
      errors.push_back(lineError(lineNo, fmt::format("unknown group '{}' (music or sfx)", w[1])));
      continue;
    }
    e.name = std::string(w[0]);
    e.recipe = std::string(w[2]);
    // The first listing wins. Lines refused above never reach this set, so they do not reserve
    // their name.
    if (!seen.insert(e.name).second) {
      errors.push_back(lineError(lineNo, fmt::format("{} is listed twice", e.name)));
      continue;
    }
    entries.push_back(std::move(e));
  }
  return entries;
}

}  // namespace fw::audio
