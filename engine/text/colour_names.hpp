#pragma once
// Colour names that text tags may use: the usual c_ names ("c_red", "c_white" ...) and any
// the game adds ("color_select"). Colours are game colour integers: red in the low byte,
// blue in the high byte (255 red, 65535 yellow, 16777215 white).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace fw {

class ColourNames {
 public:
  ColourNames();  // with the built-in c_ names

  void add(std::string name, std::uint32_t colour) { names_[std::move(name)] = colour; }
  std::optional<std::uint32_t> find(std::string_view name) const;

 private:
  std::map<std::string, std::uint32_t, std::less<>> names_;
};

// "#RRGGBB" (web order, as written in texts) to a game colour; nullopt if malformed.
std::optional<std::uint32_t> parseHexColour(std::string_view text);

// A colour from hue 0..1 at full saturation and value (the rainbow effect).
std::uint32_t hueColour(double hue);

}  // namespace fw
