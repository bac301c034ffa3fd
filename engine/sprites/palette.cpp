/*
 * Keeps colours in two separate tables, a 128-slot array indexed by key and a map from name to
 * colour, and fills both from palette text. parse splits the text into lines and words, checks
 * each entry with validKey and parseHex, and hands it to set, which writes the tables. A lookup by
 * key answers nothing for an unknown key, while one by name falls back to a visible colour.
 */
#include "engine/sprites/palette.hpp"

#include <charconv>

#include "engine/core/log.hpp"
#include "engine/sprites/text_lines.hpp"

namespace fw {

Palette::Palette() { keys_['.'] = Rgba{0, 0, 0, 0}; }

bool Palette::validKey(char key) {
  return key > ' ' && key < 127 && key != '.' && key != '#';
}

bool Palette::has(char key) const {
  auto k = static_cast<unsigned char>(key);
  return k < keys_.size() && keys_[k].has_value();
}

std::optional<Rgba> Palette::find(char key) const {
  // A plain char may be negative; as unsigned, bytes from 128 up fail the range check instead of
  // indexing outside the array.
  auto k = static_cast<unsigned char>(key);
  if (k >= keys_.size()) return std::nullopt;
  return keys_[k];
}

Rgba Palette::named(std::string_view name) const {
  auto it = names_.find(std::string(name));
  if (it != names_.end()) return it->second;
  log::debugf("palette has no colour named \"{}\"", name);
  return Rgba{255, 0, 255, 255};
}

bool Palette::set(char key, Rgba colour, std::string_view name) {
  if (!validKey(key)) return false;
  keys_[static_cast<unsigned char>(key)] = colour;
  if (!name.empty()) names_[std::string(name)] = colour;
  return true;
}

std::optional<Rgba> Palette::parseHex(std::string_view t) {
  if (t.size() != 7 && t.size() != 9) return std::nullopt;
  if (t[0] != '#') return std::nullopt;
  std::uint8_t ch[4] = {0, 0, 0, 255};
  // For 7 characters i runs from 0 to 2 and ch[3] keeps 255, so "#4a7a3b" is opaque; for 9 the
  // fourth pass reads alpha.
  for (std::size_t i = 0; i * 2 + 1 < t.size(); ++i) {
    unsigned v = 0;
    auto first = t.data() + 1 + i * 2;
    auto [p, ec] = std::from_chars(first, first + 2, v, 16);
    if (ec != std::errc() || p != first + 2) return std::nullopt;
    ch[i] = static_cast<std::uint8_t>(v);
  }
  return Rgba{ch[0], ch[1], ch[2], ch[3]};
}

bool Palette::parse(std::string_view text, std::string* error) {
  int lineNo = 0;
  for (std::string_view line : splitLines(text)) {
    ++lineNo;
    auto words = splitWords(line);
    if (words.empty() || words[0][0] == '#') continue;
    auto fail = [&](const std::string& why) {
      if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
      return false;
    };
    if (words.size() < 2 || words.size() > 3) return fail("expected <key> #rrggbb [name]");
    if (words[0].size() != 1 || !validKey(words[0][0]))
      return fail("bad palette key \"" + std::string(words[0]) + "\"");
    auto c = parseHex(words[1]);
    if (!c) return fail("bad colour \"" + std::string(words[1]) + "\"");
    set(words[0][0], *c, words.size() == 3 ? words[2] : std::string_view{});
  }
  return true;
}

}  // namespace fw
