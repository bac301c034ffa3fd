#pragma once
// Colours as the game's data writes them: one integer with red in the low byte, then green,
// then blue (16777215 white, 255 red, 65535 yellow). Alpha travels separately as 0..1.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace fw {

using Colour = int;

inline constexpr Colour c_black = 0;
inline constexpr Colour c_white = 16777215;
inline constexpr Colour c_red = 255;
inline constexpr Colour c_lime = 65280;
inline constexpr Colour c_blue = 16711680;
inline constexpr Colour c_yellow = 65535;
inline constexpr Colour c_aqua = 16776960;
inline constexpr Colour c_fuchsia = 16711935;
inline constexpr Colour c_grey = 8421504;

constexpr Colour make_colour_rgb(int r, int g, int b) {
  auto c = [](int v) { return std::clamp(v, 0, 255); };
  return c(r) | (c(g) << 8) | (c(b) << 16);
}
constexpr int colour_get_red(Colour c) { return c & 0xff; }
constexpr int colour_get_green(Colour c) { return (c >> 8) & 0xff; }
constexpr int colour_get_blue(Colour c) { return (c >> 16) & 0xff; }

// Per-channel linear blend from a (amount 0) to b (amount 1), rounded.
inline Colour merge_colour(Colour a, Colour b, double amount) {
  amount = std::clamp(amount, 0.0, 1.0);
  auto mix = [&](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * amount)); };
  return make_colour_rgb(mix(colour_get_red(a), colour_get_red(b)), mix(colour_get_green(a), colour_get_green(b)),
                         mix(colour_get_blue(a), colour_get_blue(b)));
}

// One pixel of an image, 8 bits per channel, straight (not premultiplied) alpha.
struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  friend constexpr bool operator==(Rgba x, Rgba y) = default;
};

constexpr Rgba rgbaOf(Colour c, double alpha = 1.0) {
  return Rgba{static_cast<std::uint8_t>(colour_get_red(c)), static_cast<std::uint8_t>(colour_get_green(c)),
              static_cast<std::uint8_t>(colour_get_blue(c)),
              static_cast<std::uint8_t>(std::clamp(alpha, 0.0, 1.0) * 255.0 + 0.5)};
}
constexpr Colour colourOf(Rgba p) { return make_colour_rgb(p.r, p.g, p.b); }

}  // namespace fw
