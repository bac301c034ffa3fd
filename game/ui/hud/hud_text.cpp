#include "game/ui/hud/hud_text.hpp"

#include <algorithm>
#include <cmath>

#include "engine/textdraw/textdraw.hpp"
#include "game/core/globals.hpp"

namespace fw::game {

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
  if (!el) return {};
  return {el->width(), el->height()};
}

void hudDrawText(double x, double y, std::string_view text, const TextStyle& style) {
  if (text.empty()) return;
  if (auto el = text_renderer().element(text, style)) draw_text_element(*el, x, y);
}

}  // namespace fw::game
