/*
 * Works out the day's score and shows it with the other figures on a panel drawn over the room.
 * setup_settlement_beveragesShop copies the controller's totals and derives the heart counts from
 * the rounded score, so drawGui only has to read fields. step holds the continue prompt back until
 * revealTimer has run out, then waits for Interact and leaves by the way named in
 * continueFunction.
 */
#include "game/shop/business/obj_settlement_beveragesShop.hpp"

#include <cmath>

#include <fmt/format.h>

#include "engine/gfx/draw.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/audio/sfx.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/localisation.hpp"
#include "game/shop/business/business_day.hpp"
#include "game/shop/business/obj_beveragesShop_controller.hpp"
#include "game/shop/business/shop_tables.hpp"
#include "game/shop/business/shop_travel.hpp"
#include "game/ui/hud/hud_text.hpp"

namespace fw::game {

double dayScore(double favour, double guests, double basic) {
  // Either divisor at zero or below gives 0. Otherwise a favour of 50 from 12 guests at a basic of
  // 10 comes to 3.125, which is kept as 3.1; a negative result is raised to 0.
  if (guests <= 0 || basic <= 0) return 0;
  const double raw = favour / guests / basic * 7.5;
  const double whole = std::floor(raw);
  const double score = whole + std::round((raw - whole) * 10) / 10;
  return std::min(5.0, std::max(0.0, score));
}

void setup_settlement_beveragesShop(obj_settlement_beveragesShop& s, const obj_beveragesShop_controller& ctl) {
  s.favourToday = ctl.favorability;
  s.guests = ctl.settlementCount;
  s.digit_money = ctl.turnover;
  s.served = static_cast<double>(businessDay.completedRecipesID.size());
  s.digit_score = dayScore(ctl.favorability, ctl.settlementCount, ctl.basicFavorability);
  const double whole = std::floor(s.digit_score);
  // The tenth decides the last heart: 3.2 shows three, 3.5 three and a half, 3.8 four.
  const double tenth = std::round((s.digit_score - whole) * 10);
  s.count_score = whole + (tenth >= 8 ? 1 : 0);
  s.halfHeart_score = tenth >= 3 && tenth <= 7;
}

void obj_settlement_beveragesShop::step() {
  if (revealTimer > 0) {
    revealTimer -= coreGlobal.Delta_time;
    // The return below keeps a press in this same step from being taken; the prompt answers from
    // the next step on.
    if (revealTimer <= 0) activation = true;
    return;
  }
  if (!activation || !verbPressed("Interact")) return;
  // Cleared before leaving, so a second press cannot run the exit again.
  activation = false;
  play_sfx("sfx_UI_select");
  if (continueFunction == "beveragesShop_cutScenes") beveragesShop_cutScenes();
  else beveragesShop_exit();
}

void obj_settlement_beveragesShop::drawGui() {
  // A dimmed room, a panel in the middle and the day's figures on it.
  const double w = coreGlobal._gui_W, h = coreGlobal._gui_H;
  draw_set_colour(c_black);
  draw_set_alpha(0.5);
  draw_rectangle(0, 0, w, h, false);
  draw_set_alpha(1);
  const double left = w / 2 - 320, top = h / 2 - 200;
  const int panel = spriteOf("spr_panel");
  if (panel >= 0) {
    draw_sprite_stretched(panel, 0, left, top, 640, 400);
  } else {
    draw_set_colour(make_colour_rgb(250, 238, 214));
    draw_rectangle(left, top, left + 640, top + 400, false);
  }
  const TextStyle title = hudTextStyle(1, static_cast<std::uint32_t>(make_colour_rgb(58, 42, 30)), HAlign::Centre);
  const TextStyle line = hudTextStyle(0.8, static_cast<std::uint32_t>(make_colour_rgb(58, 42, 30)));
  hudDrawText(w / 2, top + 40, loc("settlement_title"), title);
  const double x = left + 80;
  hudDrawText(x, top + 120, fmt::format("{}  {}", loc("settlement_guests"), guests), line);
  hudDrawText(x, top + 170, fmt::format("{}  {}", loc("settlement_served"), served), line);
  hudDrawText(x, top + 220, fmt::format("{}  +{}", loc("settlement_favour"), favourToday), line);
  hudDrawText(x, top + 270, fmt::format("{}  {}", loc("settlement_turnover"), digit_money), line);
  const int heart = spriteOf("spr_settlement_heart");
  // A heart is full below count_score and half right at it when halfHeart_score is set; the others
  // use frame 2.
  for (int i = 0; i < 5; ++i) {
    const bool full = i < count_score, half = !full && i == count_score && halfHeart_score;
    if (heart >= 0) draw_sprite_ext(heart, full ? 0 : half ? 1 : 2, left + 380 + i * 44, top + 150, 2, 2, 0, c_white, 1);
  }
  hudDrawText(left + 380, top + 200, fmt::format("{:.1f}", digit_score), line);
  if (activation) hudDrawText(w / 2, top + 340, loc("settlement_continue"), hudTextStyle(0.8, static_cast<std::uint32_t>(make_colour_rgb(122, 58, 30)), HAlign::Centre));
}

}  // namespace fw::game
