#include "game/shop/settlement/obj_settlement_beveragesShop.hpp"

#include <fmt/format.h>

#include <cmath>

#include "engine/gfx/draw.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/game/obj_game.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/localisation.hpp"
#include "game/shop/business/business_day.hpp"
#include "game/shop/business/obj_levelManager.hpp"
#include "game/shop/business/shop_tables.hpp"
#include "game/shop/business/shop_travel.hpp"
#include "game/shop/settlement/settlement_art.hpp"
#include "game/shop/settlement/settlement_setup.hpp"
#include "game/shop/shop_globals.hpp"
#include "game/ui/hud/hud_text.hpp"
#include "game/ui/hud/interact_glyph.hpp"

namespace fw::game {

namespace {

constexpr double kArt = 4;             // interface pixels per art pixel
constexpr double kPictureScale = 2.4;  // the change arrow and the best recipe
// Our drink pictures are 32 pixels with the cup filling most of them: at 1.6 a cup is about
// one 48-pixel cell of the served-drink grid, so neighbours touch without covering.
constexpr double kServedScale = 1.6;
constexpr Colour kInk = c_black;

void setPauseable(bool on) {
  if (Runtime* r = Runtime::currentPtr())
    if (auto* g = r->first<obj_game>()) g->pauseable = on;
}

// The screen's pictures are named by constants: each index is kept after its first draw.
void art(const char* name, double frame, double x, double y, double scale = kArt) {
  const int s = keptSpriteAt(name);
  if (s >= 0) draw_sprite_ext(s, frame, x, y, scale, scale, 0, c_white, 1);
}

TextStyle ink(double scale, HAlign h = HAlign::Left, VAlign v = VAlign::Middle, std::string_view font = {}) {
  return hudTextStyle(scale, static_cast<std::uint32_t>(kInk), h, v, 0, font);
}

}  // namespace

void obj_settlement_beveragesShop::create() {
  depth = kDepth;
  x = kOriginX;
  y = kOriginY;
  const SpriteMeta* panel = assets().sprite(spriteOf(settlement_art::kPanel));
  width = panel ? panel->width * kArt : 992;
  height = panel ? panel->height * kArt : 496;
  layoutServed(businessDay.completedRecipesID.size());
  // The continue button's middle sits on the panel's bottom-right corner.
  conButton.spr = spriteOf(settlement_art::kButton);
  const SpriteMeta* b = assets().sprite(conButton.spr);
  const double bw = b ? b->width : 0, bh = b ? b->height : 0;
  conButton.update_position(x + width - 2 * bw, y + height - 2 * bh);
  conButton.button_index = 0;
  conButton.activation = false;
  const InstanceId self = id();
  conButton.func = [self] {
    if (auto* s = rt().get<obj_settlement_beveragesShop>(self)) s->continueOn();
  };
  t_scene_info = {
      action_settlement_beveragesShop_complete(self),
      action_settlement_beveragesShop_fav(self),
      action_settlement_beveragesShop_score(self),
      action_settlement_beveragesShop_money(self),
      action_settlement_beveragesShop_mvp(self),
      action_settlement_button([self] {
        if (auto* s = rt().get<obj_settlement_beveragesShop>(self)) {
          s->conButton.activation = true;
          s->reveal.enter("waiting");
        }
      }),
  };
  setPauseable(false);
}

void obj_settlement_beveragesShop::layoutServed(std::size_t count) {
  completeCount = static_cast<double>(count);
  completePos.assign(count, 0);
  completeSpots = revealLayout(count);
  completeInd = 0;
  completeSpd = revealSpeed(count);
}

void obj_settlement_beveragesShop::continueOn() {
  conButton.activation = false;  // one press leaves; the wipe takes it from here
  reveal.enter("leaving");
  if (continueFunction == "beveragesShop_cutScenes")
    beveragesShop_cutScenes();
  else
    beveragesShop_exit();
}

void obj_settlement_beveragesShop::step() {
  const SpriteMeta* m = assets().sprite(keptSpriteAt(settlement_art::kMvpBack));
  if (!m || m->frames <= 1) return;
  mvpBGIndex += m->fps / 60 * coreGlobal.Delta_time;
  if (mvpBGIndex >= m->frames) mvpBGIndex = 0;
}

void obj_settlement_beveragesShop::roomEnd() { setPauseable(true); }

std::vector<obj_settlement_beveragesShop::PlacedText> obj_settlement_beveragesShop::texts() const {
  namespace A = settlement_art;
  const double ox = x, oy = y;
  const auto& t = shopGlobal.exp_favorability_beveragesShop;
  std::vector<PlacedText> out;
  auto put = [&](const char* what, double px, double py, std::string text, TextStyle style) {
    out.push_back({what, std::move(text), px, py, std::move(style)});
  };
  put("served title", ox + 196 + A::kTitleW * 2, oy + 56 + A::kTitleH * 2, loc("beveragesShop_settlement_served"),
      ink(0.5, HAlign::Centre));
  put("result title", ox + 652 + A::kTitleW * 2, oy + 60 + A::kTitleH * 2, loc("beveragesShop_settlement_result"),
      ink(0.5, HAlign::Centre));
  // The bar's label and level on one line, centred on its row; the numbers hang from the row
  // below, over the bar, so that a long label and a six-figure total never meet.
  const std::string reputation = loc("beveragesShop_settlement_reputation");
  const TextStyle label = ink(0.4);
  put("reputation", ox + 684, oy + 138, reputation, label);
  const double repW = hudMeasure(reputation, label).width;
  put("level", ox + 684 + repW + 8, oy + 138,
      fmt::format("{} {}", loc("beveragesShop_settlement_level"), static_cast<long long>(levelCur_fav)), label);
  // The current total, "/" and the level's threshold, a space's width either side of the slash.
  put("total", ox + 836 - 8, oy + 148, fmt::format("{}", static_cast<long long>(std::floor(expCur_fav))),
      ink(0.4, HAlign::Right, VAlign::Top));
  put("slash", ox + 836, oy + 148, "/", ink(0.4, HAlign::Centre, VAlign::Top));
  put("threshold", ox + 836 + 8, oy + 148,
      fmt::format("{}", static_cast<long long>(favourThreshold(t, levelCur_fav))), ink(0.4, HAlign::Left, VAlign::Top));
  put("satisfaction", ox + 684 + A::kScoreLabelW * kArt + 6, oy + 224, loc("beveragesShop_settlement_satisfaction"),
      label);
  if (draw_score) {
    put("score", ox + 824, oy + 224, scoreText(digit_score), ink(0.5));
    put("difference", ox + 884, oy + 224, scoreText(DValue), ink(0.4));
  }
  put("revenue", ox + 684, oy + 314, loc("beveragesShop_settlement_revenue"),
      ink(0.4, HAlign::Left, VAlign::Middle, "font_Alimama"));
  if (draw_money)
    put("takings", ox + 718, oy + 350 + 10, fmt::format("{}", static_cast<long long>(std::floor(digit_money))),
        ink(0.5, HAlign::Centre));
  put("title", ox + 360 + A::kBannerW * 2, oy - 44 + A::kBannerH * 2 - 4, loc("beveragesShop_settlement_title"),
      hudTextStyle(0.6, 0xfff7e8, HAlign::Centre, VAlign::Middle));
  const screen_button::Box b = conButton.drawnBox();
  put("continue", (b.left + b.right) / 2, (b.top + b.bottom) / 2 - 4, loc("beveragesShop_settlement_continue"),
      hudTextStyle(0.5, 0xfff7e8, HAlign::Centre, VAlign::Middle));
  return out;
}

void obj_settlement_beveragesShop::drawGui() {
  namespace A = settlement_art;
  const double ox = x, oy = y;
  // Dim the room under the screen so the panel reads as on top.
  draw_set_colour(c_black);
  draw_set_alpha(0.45);
  draw_rectangle(0, 0, coreGlobal._gui_W, coreGlobal._gui_H, false);
  draw_set_alpha(1);
  art(A::kPanel, 0, ox, oy);
  art(A::kClockBack, 0, ox + 500, oy + 252);
  art(A::kClock, 0, ox + 500, oy + 252);
  art(A::kClockFront, 0, ox + 500, oy + 252);
  art(A::kBoardLeft, 0, ox + 76, oy + 84);
  art(A::kBoardRight, 0, ox + 588, oy + 84);
  art(A::kTitle, 0, ox + 196, oy + 56);
  art(A::kTitle, 0, ox + 652, oy + 60);
  art(A::kOrnament, 0, ox + 276, oy + 284);

  // The favourability bar: back, the fill stretched to the rate, the cover.
  const int back = keptSpriteAt(A::kBarBack), fill = keptSpriteAt(A::kBarFill);
  art(A::kBarBack, 0, ox + 676, oy + 168);
  if (fill >= 0 && back >= 0) {
    const double rate = std::clamp(rate_fav, 0.0, 1.0);
    draw_sprite_ext(fill, 0, ox + 676, oy + 168, kArt * rate, kArt, 0, c_white, 1);
  }
  art(A::kBarCover, 0, ox + 676, oy + 168);

  // The hearts.
  art(A::kScoreSign, 0, ox + 604, oy + 208);
  art(A::kHeartBack, 0, ox + 668, oy + 244);
  art(A::kScoreLabel, 0, ox + 684, oy + 224);
  for (int i = 0; i < 5; ++i) {
    const double hx = ox + 692 + 48 * i, hy = oy + 260;
    if (i < currentCount_score) {
      const SpriteMeta* m = assets().sprite(keptSpriteAt(kHeartSprite));
      art(kHeartSprite, m ? m->frames - 1 : 0, hx, hy);
    } else if (i == currentCount_score) {
      const bool halfNow = halfHeart_score && currentCount_score >= count_score;
      art(halfNow ? kHalfHeartSprite : kHeartSprite, std::floor(imageInd_score), hx, hy);
    }
  }
  if (draw_score) art(A::kArrow, increase_score ? 1 : 0, ox + 864, oy + 224, kPictureScale);

  // The takings.
  art(A::kRevenueFrame, 0, ox + 692, oy + 336);

  // The drinks served right, each once its reveal began.
  completeKept_.resize(completeSprs.size());
  for (std::size_t i = 0; i < completeSprs.size() && i < completePos.size() && i < completeSpots.size(); ++i) {
    if (completePos[i] <= 0) continue;
    const int s = completeKept_[i].get(completeSprs[i]);
    if (s < 0) continue;
    // Pop in: grow to full size over the reveal, the top-left corner on its spot.
    const double k = kServedScale * (0.6 + 0.4 * completePos[i]);
    const SpriteMeta* m = assets().sprite(s);
    const double dx = m ? m->xorigin * k : 0, dy = m ? m->yorigin * k : 0;
    // 20 to the right of the layout's origin (68, 168), so the first column clears the board's rim.
    draw_sprite_ext(s, 0, ox + 88 + completeSpots[i].x + dx, oy + 168 + completeSpots[i].y + dy, k, k, 0, c_white, 1);
  }

  // The best recipe.
  // (12 and 16 pixels lower and righter than a tighter card would sit, so the medal clears the
  // hearts' strip.)
  if (draw_mvp && !mvpSpr.empty()) {
    art(A::kMvpBack, std::floor(mvpBGIndex), ox + 856, oy + 312);
    art(A::kMvpSign, 0, ox + 864, oy + 304);
    const int pic = mvpKept_.get(mvpSpr);
    if (pic >= 0) draw_sprite_ext(pic, 0, ox + 872, oy + 452, kPictureScale, kPictureScale, 0, c_white, 1);
  }

  art(A::kBanner, 0, ox + 360, oy - 44);
  art(A::kOrnament, 1, ox + 148, oy + 364);
  conButton.Draw();
  for (const PlacedText& text : texts()) hudDrawText(text.x, text.y, text.text, text.style);
  draw_notification_guide("hud_guide_PSCon_confirm", interact_glyph(), 0.5, 0.5, coreGlobal._gui_W - 20,
                          coreGlobal._gui_H - 5);
}

}  // namespace fw::game
