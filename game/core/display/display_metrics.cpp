/*
 * Works out the pixel sizes, multiplier limit and margins for a display, and places the view
 * within a room. A caller chains the functions: parsed text goes through idealSize, whose result
 * feeds the limit, the scaled sizes and the margins. Divisors of zero or below are caught before
 * dividing and give a fallback result.
 */
#include "game/core/display/display_metrics.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace fw::game {

namespace {
// The number must fill the whole text, so "180x2", " 180" and a value too big for int all give
// nothing.
std::optional<int> positiveInt(std::string_view s) {
  int v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || v <= 0) return std::nullopt;
  return v;
}

int evenUp(long v) { return static_cast<int>(v % 2 != 0 ? v + 1 : v); }
}  // namespace

std::optional<PixelSize> parseBaseSize(std::string_view text) {
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  auto w = positiveInt(text.substr(0, x));
  auto h = positiveInt(text.substr(x + 1));
  if (!w || !h) return std::nullopt;
  return PixelSize{*w, *h};
}

PixelSize idealSize(PixelSize base) {
  if (base.w <= 0 || base.h <= 0) return base;
  // The width from the height and the aspect, then the height back from that width, each
  // rounded to whole pixels.
  const double aspect = static_cast<double>(base.w) / base.h;
  const long w = std::lround(base.h * aspect);
  const long h = std::lround(static_cast<double>(w) / aspect);
  return PixelSize{evenUp(w), evenUp(h)};
}

// A 1366 x 768 display over 320 x 180 gives about 4.27 both ways, so 4.
int multiplierLimit(int displayW, int displayH, PixelSize ideal) {
  if (ideal.w <= 0 || ideal.h <= 0) return 1;
  const double byWidth = static_cast<double>(displayW) / ideal.w;
  const double byHeight = static_cast<double>(displayH) / ideal.h;
  return std::max(1, static_cast<int>(std::floor(std::min(byWidth, byHeight))));
}

double clampMultiplier(double multiplier, int limit) {
  // Tested first because std::clamp would pass NaN through.
  if (!std::isfinite(multiplier)) return 1;
  return std::clamp(multiplier, 1.0, static_cast<double>(std::max(1, limit)));
}

PixelSize scaledSize(PixelSize ideal, double multiplier) {
  return PixelSize{static_cast<int>(std::lround(ideal.w * multiplier)),
                   static_cast<int>(std::lround(ideal.h * multiplier))};
}

PixelSize guiSize(PixelSize ideal, double divider) {
  if (divider <= 0) return ideal;
  return PixelSize{static_cast<int>(std::lround(ideal.w / divider)), static_cast<int>(std::lround(ideal.h / divider))};
}

// At 1920 x 1200 with a 1280 x 720 interface, r is 1.6: h is (800 - 720) / 2 = 40, and w,
// negative, becomes 0.
Margins letterboxMargins(PixelSize ideal, double divider, int displayW, int displayH) {
  if (displayW <= 0 || displayH <= 0 || divider <= 0) return {};
  const double gw = ideal.w / divider, gh = ideal.h / divider;
  const double r = static_cast<double>(displayW) / displayH;
  return Margins{std::max(0.0, (gh * r - gw) / 2), std::max(0.0, (gw / r - gh) / 2)};
}

double clampViewAxis(double position, double roomSize, double viewSize) {
  const double upper = roomSize - viewSize;
  // Must precede the clamp, which needs its upper bound at or above 0; room 200 with view 320
  // gives -60.
  if (upper < 0) return upper / 2;
  return std::clamp(position, 0.0, upper);
}

}  // namespace fw::game
