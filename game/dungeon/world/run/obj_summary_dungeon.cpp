/*
 * Lays out and draws the run's summary card: collected ingredients, three counts, the day and a
 * button that leads out. create fixes the panel, the icon places and the button, and shuts the
 * pause menu. drawGui then reads the reveal values held by the base screen and shows only what has
 * been revealed so far. Pressing the button moves the reveal to its leaving state and starts the
 * exit.
 */
#include "game/dungeon/world/run/obj_summary_dungeon.hpp"

#include <fmt/format.h>

#include <cmath>

#include "engine/runtime/named.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/game/obj_game.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/localisation.hpp"
#include "game/dungeon/dungeon_globals.hpp"
#include "game/dungeon/world/run/dungeon_start.hpp"
#include "game/shop/business/shop_tables.hpp"
#include "game/shop/settlement/settlement_art.hpp"
#include "game/ui/hud/hud_text.hpp"
#include "game/ui/hud/interact_glyph.hpp"

namespace fw::game {

namespace {

// Scale from art pixels to interface pixels. Offsets in drawGui are already in interface pixels:
// 88 there is 22 pixels of the art.
constexpr double kArt = 4;

void setPauseable(bool on) {
  if (Runtime* r = Runtime::currentPtr())
    if (auto* g = r->first<obj_game>()) g->pauseable = on;
}

// `name` is a literal: its sprite is kept by address.
void art(const char* name, double x, double y) {
  const int s = keptSpriteAt(name);
  if (s >= 0) draw_sprite_ext(s, 0, x, y, kArt, kArt, 0, c_white, 1);
}

}  // namespace

void obj_summary_dungeon::create() {
  depth = kDepth;
  x = kPanelX;
  y = kPanelY;
  const SpriteMeta* panel = assets().sprite(spriteOf(settlement_art::kPanel));
  // The fallback sizes equal a panel of 248 x 124 art pixels at scale 4, so the layout still works
  // when the sprite is not found.
  width = panel ? panel->width * kArt : 992;
  height = panel ? panel->height * kArt : 496;
  const std::size_t count = dungeonGlobal.dungeonGetIngredients.size();
  // Both layouts take the same count, because drawGui uses one index for an icon's sprite, its
  // reveal value and its spot.
  layoutIcons(count);
  iconSpots = revealLayout(count);
  // The button's middle sits on the panel's bottom-right corner.
  conButton.spr = spriteOf("spr_button_make");
  conButton.button_index = 0;
  // update_position takes the top-left corner, so half the button's size is taken off. With the
  // fallback panel the corner lies at 144 + 992 = 1136 and 112 + 496 = 608.
  conButton.update_position(x + width - conButton.width() / 2, y + height - conButton.height() / 2);
  const InstanceId self = id();
  // The id is captured instead of this and looked up at the press, so a screen that is gone by
  // then is skipped. The exit runs either way.
  conButton.func = [self] {
    if (auto* s = rt().get<obj_summary_dungeon>(self)) {
      s->conButton.activation = false;  // one press leaves; the wipe takes it from here
      s->reveal.enter("leaving");
    }
    dungeonGame_exit();
  };
  conButton.activation = false;
  makeRevealSteps();
  setPauseable(false);
}

void obj_summary_dungeon::roomEnd() { setPauseable(true); }

void obj_summary_dungeon::drawGui() {
  const double px = x, py = y;
  art("spr_dungeon_summary_bg", px, py);
  art("spr_dungeon_summary_gun", px + 88, py + 284);
  art("spr_dungeon_summary_bucket", px + 268, py + 260);
  // The icons revealed so far, each growing in over its reveal.
  for (std::size_t i = 0; i < ingredientSprs.size() && i < ingredientPos.size() && i < iconSpots.size(); ++i) {
    if (ingredientPos[i] <= 0) continue;
    const int s = spriteOf(ingredientSprs[i]);
    const SpriteMeta* m = assets().sprite(s);
    // The width test also protects the division below from zero.
    if (!m || m->width <= 0) continue;
    // The icon grows from 60 % to full size as its value goes from 0 to 1. A sprite 48 pixels wide
    // has a full scale of 0.8, and at 0.5 it is drawn at 0.8 x 0.8 = 0.64.
    const double k = kIconWidth / m->width * (0.6 + 0.4 * ingredientPos[i]);
    draw_sprite_ext(s, 0, px + kIconsX + iconSpots[i].x, py + kIconsY + iconSpots[i].y, k, k, 0, c_white, 1);
  }
  const TextStyle label = hudTextStyle(0.5, 0x000000, HAlign::Left, VAlign::Middle);
  const char* keys[3] = {"dungeon_summary_enemyDefeat", "dungeon_summary_clearRooms", "dungeon_summary_getSouls"};
  const bool shown[3] = {enemyDefeatDraw, clearRoomsDraw, getSoulsDraw};
  const double counts[3] = {dungeonGlobal.enemyDefeat, dungeonGlobal.clearRooms, dungeonGlobal.getSouls};
  for (int i = 0; i < 3; ++i) {
    // Labels are drawn from the start, while each number waits for its own flag.
    hudDrawText(px + kLabelsX, py + kLabelY[i], loc(keys[i]), label);
    if (shown[i])
      hudDrawText(px + kLabelsX, py + kLabelY[i] + 20, fmt::format("{}", static_cast<long long>(std::floor(counts[i]))),
                  label);
  }
  // Fractions are cut off, so a GameDays of 12.7 reads "1-12".
  hudDrawText(px + width / 2, py + height / 2 + 44,
              fmt::format("1-{}", static_cast<long long>(std::floor(coreGlobal.GameDays))),
              hudTextStyle(0.6, 0xffffff, HAlign::Centre, VAlign::Middle));
  conButton.Draw();
  // Drawn after the button, so the text lies on top of it, 2 pixels above its middle.
  hudDrawText(conButton.x + conButton.width() / 2, conButton.y + conButton.height() / 2 - 2,
              loc("dungeon_summary_continue"), hudTextStyle(0.5, 0x2b1d2a, HAlign::Centre, VAlign::Middle));
  // Placed from the interface's origin and not from the panel, and drawn late so that it covers
  // the card and the button.
  art("spr_dungeon_summary_fg", 0, 0);
  draw_notification_guide("hud_guide_PSCon_confirm", interact_glyph(), 0.5, 0.5, coreGlobal._gui_W - 20,
                          coreGlobal._gui_H - 5);
}

}  // namespace fw::game
