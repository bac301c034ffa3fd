#include "game/ui/hud/oNumroll.hpp"

#include <array>
#include <cmath>

#include <fmt/format.h>

#include "engine/gfx/draw.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/ui/hud/obj_HUD.hpp"
#include "game/ui/ui_globals.hpp"

namespace fw::game {

namespace {
constexpr double kFallbackGlyphW = 18, kFallbackGlyphH = 24;  // the strips' glyph size
}  // namespace

std::string numroll_digits(double amount) {
  if (!std::isfinite(amount) || amount < 0) amount = 0;
  amount = std::floor(amount);
  // Past ten digits the counter stays at its largest reading rather than showing the
  // amount's first ten digits, which would read as a far smaller sum.
  if (amount > 9999999999.0) return "9999999999";
  return fmt::format("{:010}", static_cast<long long>(amount));
}

double numroll_wheel_step(double v, int t) {
  if (std::fabs(t - v) >= 5) {
    if (t < v) v -= 10;
    else if (t > v) v += 10;
  }
  v += (t - v) * 0.1;
  if (std::fabs(v - t) < 0.1) v = t;
  return v;
}

bool numroll_hiddenIn(std::string_view room) {
  static constexpr std::array<std::string_view, 11> kRooms{
      "room_beveragesShop_bartending_new", "room_beveragesShop_bartending_free", "room_beveragesShop_cutScenes",
      "room_beveragesShop_0_cutScenes",    "room_beveragesShop_layout",          "room_trainstation",
      "room_trainstation_cutScenes",       "room_busstation_cutScenes",          "room_businessRegion_cutScenes",
      "room_livingroom_1F_cutScenes",      "room_livingroom_2F_cutScenes"};
  for (std::string_view r : kRooms)
    if (r == room) return true;
  return false;
}

oNumroll::oNumroll() {
  persistent = true;
  depth = obj_HUD::kDepth;
}

void oNumroll::create() {
  depth = obj_HUD::kDepth;
  sprite = keptSprite<"s_font">();
  const double gw = sprite >= 0 ? sprite_get_width(sprite) : kFallbackGlyphW;
  const double gh = sprite >= 0 ? sprite_get_height(sprite) : kFallbackGlyphH;
  width = gw * scale;
  height = gh * scale;
  balance = uiGlobal.money;
  floats.fill(0);
}

void oNumroll::step() {
  balance = inDungeon ? uiGlobal.souls : uiGlobal.money;
  if (!(balance >= 0)) balance = 0;
  const std::string digits = numroll_digits(balance);
  for (int i = 0; i < kDigits; ++i) floats[i] = numroll_wheel_step(floats[i], digits[i] - '0');
}

void oNumroll::drawGui() {
  if (numroll_hiddenIn(runtime().roomName())) return;
  if (const int bg = keptSprite<"spr_money_BG">(); bg >= 0)
    draw_sprite_ext(bg, 0, kX - 2, kY - 4, 4, 4, 0, c_white, 1);
  if (sprite >= 0) {
    const double h = sprite_get_height(sprite), w = sprite_get_width(sprite);
    for (int i = 0; i < kDigits; ++i) {
      double v = floats[i];
      if (v < 0) v += 10;
      const double g = std::floor(v), f = v - g;
      const double cellX = kX + i * width;
      const int upper = static_cast<int>(g) % 10, lower = (static_cast<int>(g) + 1) % 10;
      // The glyph it leaves, its rows f h .. h at the cell's top; the next below it.
      if (f < 1) draw_sprite_part_ext(sprite, upper, 0, f * h, w, h - f * h, cellX, kY, scale, scale, c_white, 1);
      if (f > 0)
        draw_sprite_part_ext(sprite, lower, 0, 0, w, f * h, cellX, kY + (1 - f) * h * scale, scale, scale, c_white, 1);
    }
  }
  if (const int sign = keptSprite<"spr_money">(); sign >= 0)
    draw_sprite_ext(sign, 0, kSignX, kY, 4, 4, 0, c_white, 1);
}

}  // namespace fw::game
