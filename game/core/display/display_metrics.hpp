#pragma once
// The arithmetic of the display: how the 320 x 180 world view becomes a render surface, a
// window and a 1280 x 720 interface on a display of any size, and how the view is kept
// inside a room. Pure functions, no window: the camera (o_vorn_cam) calls them and the
// tests check them directly.
//
//   parseBaseSize     "320x180" -> 320 x 180
//   idealSize         the base size with both sides even
//   multiplierLimit   the largest whole multiplier whose render size fits the display
//   clampMultiplier   a multiplier kept within 1 .. that limit
//   scaledSize        ideal size x multiplier (render surface, port, window)
//   guiSize           ideal size / interface divider (1280 x 720 at 0.25)
//   letterboxMargins  bars beside or above and below the 16:9 interface on the display
//   clampViewAxis     one axis of the view kept inside the room
#include <optional>
#include <string_view>

namespace fw::game {

struct PixelSize {
  int w = 0, h = 0;
  friend bool operator==(PixelSize a, PixelSize b) { return a.w == b.w && a.h == b.h; }
};

// "WxH" with two positive whole numbers; nothing for any other text.
std::optional<PixelSize> parseBaseSize(std::string_view text);

// The base size with the base's aspect, both sides rounded to whole pixels and made even
// (an odd side grows by one), so that halving the view lands on whole pixels.
PixelSize idealSize(PixelSize base);

// The upper limit of the resolution multiplier on a display: the smaller of the two ratios
// display / ideal size, floored, and never below 1 (a display smaller than the world view
// still shows it, scaled down by the platform).
int multiplierLimit(int displayW, int displayH, PixelSize ideal);

// The multiplier kept within [1, limit]; anything that is not a finite number becomes 1.
double clampMultiplier(double multiplier, int limit);

// ideal x multiplier, rounded to whole pixels.
PixelSize scaledSize(PixelSize ideal, double multiplier);

// The interface layer's size: ideal / divider, rounded (1280 x 720 for 320 x 180 and 0.25).
PixelSize guiSize(PixelSize ideal, double divider);

// The margins, in interface units, that a display of another shape than the interface shows
// beside (w) or above and below (h) the interface area. Both 0 on a 16:9 display.
struct Margins {
  double w = 0, h = 0;
};
Margins letterboxMargins(PixelSize ideal, double divider, int displayW, int displayH);

// One axis of the view's top-left corner kept inside the room: within [0, room - view]. A
// room smaller than the view on this axis cannot hold it; the room is then centred in the
// view (the corner goes to (room - view) / 2, a negative offset), whatever `position` was.
double clampViewAxis(double position, double roomSize, double viewSize);

}  // namespace fw::game
