#pragma once
// Texts of the HUD. The game's pixel font has 16-pixel glyphs, and the HUD's layout (the
// clock's rows 40 pixels apart, the 0.6 of a key hint, the task bar's 0.5 and 0.6) was laid
// out for type twice that size. A text scale s is therefore drawn at a whole multiple of
// the font, so that glyph pixels stay square and crisp:
//   hudTextScale(s) = max(1, floor(2 s + 0.25))     1 -> 2;  0.8, 0.6, 0.5 -> 1
// Every measure the HUD takes of a text goes through the same scale.
#include <string>
#include <string_view>

#include "engine/text/text_element.hpp"

namespace fw::game {

double hudTextScale(double scale);

// A style in the font `font` ("" for the interface font, coreGlobal.Font) at the HUD's
// scale for `scale`, wrapped at `wrapWidth` drawn pixels (0: no wrap).
TextStyle hudTextStyle(double scale, std::uint32_t colour = 0xFFFFFF, HAlign h = HAlign::Left,
                       VAlign v = VAlign::Top, float wrapWidth = 0, std::string_view font = {});

struct HudTextSize {
  double width = 0, height = 0;
};
// The drawn size of a text in that style (answers also without graphics).
HudTextSize hudMeasure(std::string_view text, const TextStyle& style);
// Draws it through the rich-text renderer at (x, y) with the current alpha.
void hudDrawText(double x, double y, std::string_view text, const TextStyle& style);
// The box that text takes when drawn at (x, y) in that style (its alignments applied).
struct HudTextBox {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool overlaps(const HudTextBox& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
};
HudTextBox hudTextBox(double x, double y, std::string_view text, const TextStyle& style);

// A stack's count over its item picture (item bar, backpack, the held stack), centred on
// (x, y): black digits at twice the font's size, ringed two pixels wide in cream so that
// they read over any picture at the default scale.
inline constexpr double kItemCountScale = 2, kItemCountRing = 2;
inline constexpr std::uint32_t kItemCountInk = 0x000000, kItemCountRingInk = 0xE8F7FF;
void hudDrawItemCount(double x, double y, double count);
// The drawn box of that count's digits (without the ring).
HudTextSize hudMeasureItemCount(double count);

}  // namespace fw::game
