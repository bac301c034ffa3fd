/*
 * Turns the HUD's layout scales into text styles, then measures, boxes and draws texts with them.
 * Measuring and drawing ask the same renderer for an element, so a size is right for a drawn text
 * only when both get the same style. Stack counts go through the same calls with a fixed scale of
 * their own.
 */
#include "game/ui/hud/hud_text.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/textdraw/textdraw.hpp"
#include "game/core/globals.hpp"

namespace fw::game {

// The step from 1 to 2 comes at 0.875 (1.75 + 0.25 = 2); the max keeps a scale such as 0.3 (0.85,
// floored to 0) from becoming zero.
double hudTextScale(double scale) { return std::max(1.0, std::floor(2 * scale + 0.25)); }

TextStyle hudTextStyle(double scale, std::uint32_t colour, HAlign h, VAlign v, float wrapWidth,
                       std::string_view font) {
  TextStyle s;
  s.font = font.empty() ? coreGlobal.Font : std::string(font);
  s.colour = colour;
  s.halign = h;
  s.valign = v;
  s.scale = static_cast<float>(hudTextScale(scale));
  s.wrapWidth = wrapWidth;
  return s;
}

HudTextSize hudMeasure(std::string_view text, const TextStyle& style) {
  if (text.empty()) return {};
  auto el = text_renderer().element(text, style);
  // No element counts as zero size, so callers need no check.
  if (!el) return {};
  return {el->width(), el->height()};
}

void hudDrawText(double x, double y, std::string_view text, const TextStyle& style) {
  if (text.empty()) return;
  if (auto el = text_renderer().element(text, style)) draw_text_element(*el, x, y);
}

HudTextBox hudTextBox(double x, double y, std::string_view text, const TextStyle& style) {
  const HudTextSize size = hudMeasure(text, style);
  HudTextBox b;
  // A centred text 40 wide at x = 100 spans 80 to 120; right-aligned, 60 to 100.
  b.left = style.halign == HAlign::Centre ? x - size.width / 2 : style.halign == HAlign::Right ? x - size.width : x;
  b.top = style.valign == VAlign::Middle ? y - size.height / 2 : style.valign == VAlign::Bottom ? y - size.height : y;
  b.right = b.left + size.width;
  b.bottom = b.top + size.height;
  return b;
}

namespace {

TextStyle itemCountStyle(std::uint32_t colour) {
  TextStyle s = hudTextStyle(1, colour, HAlign::Centre, VAlign::Middle);
  // Set directly, past the rounding of hudTextScale.
  s.scale = static_cast<float>(kItemCountScale);
  return s;
}

std::string itemCountText(double count) { return std::to_string(static_cast<long long>(std::floor(count))); }

}  // namespace

void hudDrawItemCount(double x, double y, double count) {
  const std::string text = itemCountText(count);
  const TextStyle ring = itemCountStyle(kItemCountRingInk);
  // Eight offset copies form the ring; the digits come last so that they lie on top.
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (dx != 0 || dy != 0) hudDrawText(x + dx * kItemCountRing, y + dy * kItemCountRing, text, ring);
  hudDrawText(x, y, text, itemCountStyle(kItemCountInk));
}

HudTextSize hudMeasureItemCount(double count) { return hudMeasure(itemCountText(count), itemCountStyle(kItemCountInk)); }

}  // namespace fw::game
