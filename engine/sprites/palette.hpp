#pragma once
// Palette: the colours a text sprite (.spr) or a painter draws with, each under a one-character
// key (what a pixel row spells) and optionally a name (what painter code asks for).
//
// Palette file, one colour a line:   <key> #rrggbb[aa] [name]      ("#" starts a comment line)
// "." is always transparent and may not be redefined; keys are printable, not "#", not space.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/sprites/colour.hpp"

namespace fw {

class Palette {
 public:
  Palette();

  bool has(char key) const;
  std::optional<Rgba> find(char key) const;
  // The named colour; magenta (and a debug line) when the palette has no such name, so a
  // typo in painter code shows on screen instead of failing silently.
  Rgba named(std::string_view name) const;
  bool hasName(std::string_view name) const { return names_.count(std::string(name)) > 0; }

  // False (and nothing changed) for a key that cannot be used.
  bool set(char key, Rgba colour, std::string_view name = {});

  static bool validKey(char key);
  // "#rrggbb" or "#rrggbbaa".
  static std::optional<Rgba> parseHex(std::string_view text);

  // Every colour, for storing the palette whole (the built-asset cache).
  const std::array<std::optional<Rgba>, 128>& keys() const { return keys_; }
  const std::unordered_map<std::string, Rgba>& names() const { return names_; }
  void setName(std::string_view name, Rgba colour) { names_[std::string(name)] = colour; }

  // Reads a palette file's text into this palette (entries add to or replace existing ones).
  // On failure answers false with "line N: reason" in `error`.
  bool parse(std::string_view text, std::string* error);

 private:
  std::array<std::optional<Rgba>, 128> keys_{};
  std::unordered_map<std::string, Rgba> names_;
};

}  // namespace fw
