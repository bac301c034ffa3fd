/*
 * Turns colour names, hex strings and hues into packed colour integers with red in the low byte.
 * Name lookups read a map that the constructor fills and that later additions can extend or
 * overwrite, while hex parsing and hue conversion are free functions without state. The built-in
 * names, parsed hex and hues are all packed by one helper, so their byte order is decided in a
 * single place.
 */
#include "engine/text/colour_names.hpp"

#include <cmath>

namespace fw {

namespace {

constexpr std::uint32_t rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  // Channels are not masked, so each must be 0..255 or it spills into the next byte. (255, 160,
  // 64) packs to 0x40A0FF.
  return r | (g << 8) | (b << 16);
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

ColourNames::ColourNames()
    : names_{
          {"c_aqua", rgb(0, 255, 255)},     {"c_black", rgb(0, 0, 0)},
          {"c_blue", rgb(0, 0, 255)},       {"c_dkgray", rgb(64, 64, 64)},
          {"c_dkgrey", rgb(64, 64, 64)},    {"c_fuchsia", rgb(255, 0, 255)},
          {"c_gray", rgb(128, 128, 128)},   {"c_grey", rgb(128, 128, 128)},
          {"c_green", rgb(0, 128, 0)},      {"c_lime", rgb(0, 255, 0)},
          {"c_ltgray", rgb(192, 192, 192)}, {"c_ltgrey", rgb(192, 192, 192)},
          {"c_maroon", rgb(128, 0, 0)},     {"c_navy", rgb(0, 0, 128)},
          {"c_olive", rgb(128, 128, 0)},    {"c_orange", rgb(255, 160, 64)},
          {"c_purple", rgb(128, 0, 128)},   {"c_red", rgb(255, 0, 0)},
          {"c_silver", rgb(192, 192, 192)}, {"c_teal", rgb(0, 128, 128)},
          {"c_white", rgb(255, 255, 255)},  {"c_yellow", rgb(255, 255, 0)},
      } {}

std::optional<std::uint32_t> ColourNames::find(std::string_view name) const {
  if (auto it = names_.find(name); it != names_.end()) return it->second;
  return std::nullopt;
}

std::optional<std::uint32_t> parseHexColour(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  std::uint32_t v = 0;
  for (std::size_t i = 1; i < 7; ++i) {
    const int d = hexDigit(text[i]);
    if (d < 0) return std::nullopt;
    v = (v << 4) | static_cast<std::uint32_t>(d);
  }
  // The digits were gathered with red on top, so the order flips here: "#FF8000" gives v =
  // 0xFF8000 and returns 0x0080FF.
  return rgb((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

std::uint32_t hueColour(double hue) {
  // Keeps only the fraction, so hues outside 0..1 wrap round: 1.25 becomes 0.25 and -0.25 becomes
  // 0.75.
  hue -= std::floor(hue);
  const double h = hue * 6.0;
  // The remainder matters when a tiny negative hue rounds up to exactly 1.0 above: h is then 6 and
  // must count as sector 0.
  const int sector = static_cast<int>(h) % 6;
  const double f = h - std::floor(h);
  // One channel ramps within a sector while the others hold at 0 or 255. Hue 0.25 gives h = 1.5,
  // sector 1, up = 128 and down = 127, so the result is (127, 255, 0).
  const auto up = static_cast<std::uint32_t>(std::lround(255.0 * f));
  const auto down = 255u - up;
  switch (sector) {
    case 0: return rgb(255, up, 0);
    case 1: return rgb(down, 255, 0);
    case 2: return rgb(0, 255, up);
    case 3: return rgb(0, down, 255);
    case 4: return rgb(up, 0, 255);
    default: return rgb(255, 0, down);
  }
}

}  // namespace fw
