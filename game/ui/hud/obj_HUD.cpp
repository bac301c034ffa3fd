#include "game/ui/hud/obj_HUD.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/globals.hpp"
#include "game/ui/hud/hud_clock.hpp"
#include "game/ui/hud/hud_text.hpp"
#include "game/ui/hud/obj_button_itemBar.hpp"
#include "game/ui/ui_globals.hpp"
#include "game/ui/widgets/obj_scrollable_frame_taskbar.hpp"
#include "game/ui/widgets/scroll_frame_factories.hpp"

namespace fw::game {

namespace {

constexpr const char* kDungeon = "room_Dungeon";
constexpr const char* kClockFont = "font_Alimama";

// `name` is a literal: the sprite is kept by its address (named.hpp).
void drawSpriteAt(const char* name, double frame, double x, double y) {
  const int s = keptSpriteAt(name);
  if (s >= 0) draw_sprite_ext(s, frame, x, y, 4, 4, 0, c_white, 1);
}

// A cover over the right-hand `share` of a bar: the art reaches leftwards from its origin.
void drawCover(double barX, double y, double share) {
  if (share <= 0) return;
  const int s = keptSprite<"spr_coverBar">();
  if (s >= 0) {
    draw_sprite_ext(s, 0, barX + obj_HUD::kBarLength, y, 4 * share, 4, 0, c_white, 1);
    return;
  }
  const Colour c = draw_get_colour();
  draw_set_colour(make_colour_rgb(43, 29, 42));
  draw_rectangle(barX + obj_HUD::kBarLength * (1 - share), y + 12, barX + obj_HUD::kBarLength, y + 36, false);
  draw_set_colour(c);
}

}  // namespace

double hud_cover_share(double value, double maximum) {
  if (!(maximum > 0) || !std::isfinite(value)) return 0;
  return std::clamp((maximum - value) / maximum, 0.0, 1.0);
}

obj_HUD::obj_HUD() {
  persistent = true;
  depth = kDepth;
}

void obj_HUD::create() {
  if (runtime().count<obj_HUD>() > 1) {
    log::debug("obj_HUD: one exists already; the new one removes itself");
    instance_destroy();
    return;
  }
  owner_ = true;
  depth = kDepth;
  uiGlobal.HUD = true;
  uiGlobal.HUD_taskbar = true;
  uiGlobal.display_keyNotic = false;
  uiGlobal.noticList.clear();
  itemBar_build(id());

  const double h = taskbar.maxHeight;
  taskbar.frame = create_scrollable_frame_taskbar(taskbar.townTotal, taskbar.left, (coreGlobal._gui_H - h) / 2,
                                                  taskbar.width, h);
  if (auto* frame = runtime().get<obj_scrollable_frame_taskbar>(taskbar.frame)) {
    frame->persistent = true;
    frame->depth = kDepth;
    const InstanceId self = id();
    frame->set_contents([self](double offset) {
      Runtime* rt = Runtime::currentPtr();
      obj_HUD* hud = rt ? rt->get<obj_HUD>(self) : nullptr;
      if (!hud || !uiGlobal.HUD_taskbar) return;
      drawTaskRows(hud->taskbar, rt->roomName() == kDungeon, offset);
    });
  }
}

void obj_HUD::step() {
  if (!uiGlobal.HUD) return;
  keyHint.slideStep(uiGlobal.display_keyNotic, coreGlobal.Delta_time);
  if (coreGlobal.gamePause) return;
  itemBar_keys(activation);
}

void obj_HUD::drawClock() const {
  const bool dungeon = runtime().roomName() == kDungeon;
  // The plate the texts stand on comes with them; the dungeon shows the window alone.
  if (!dungeon) drawSpriteAt("spr_timeblock_plate", 0, kIconX, kIconY);
  drawSpriteAt("spr_timeblock", hud_timeblock_frame(coreGlobal.GameTime), kIconX, kIconY);
  if (dungeon) return;
  const TextStyle style = hudTextStyle(1, 0xFFFFFF, HAlign::Left, VAlign::Top, 0, kClockFont);
  hudDrawText(kTimeX, kTimeY, hud_clock_text(coreGlobal.GameTime), style);
  hudDrawText(kWeekdayX, kWeekdayY, hud_weekday_text(coreGlobal.GameDays), style);
  hudDrawText(kDateX, kDateY, std::to_string(hud_month_day(coreGlobal.GameDays)), style);
}

void obj_HUD::drawBars() {
  const double healthX = kHealthBgX + kBarOffset, staminaX = kStaminaBgX + kBarOffset;
  drawSpriteAt("spr_health_bg", 0, kHealthBgX, kBarsY);
  drawSpriteAt("spr_stamina_bg", 0, kStaminaBgX, kBarsY);
  drawSpriteAt("spr_health", 0, healthX, kBarsY);
  drawSpriteAt("spr_stamina", 0, staminaX, kBarsY);
  if (runtime().roomName() != kDungeon) {
    const std::vector<PlayerStatus> town = playerStatusesOf("town");
    if (!town.empty() && town.front().state == "delivery")
      drawCover(staminaX, kBarsY, hud_cover_share(town.front().energy, town.front().energyMax));
    return;
  }
  const std::vector<PlayerStatus> dungeon = playerStatusesOf("dungeon");
  if (!dungeon.empty()) {
    scale_health = hud_cover_share(dungeon.front().health, dungeon.front().healthMax);
    scale_stamina = hud_cover_share(dungeon.front().energy, dungeon.front().energyMax);
  }
  drawCover(healthX, kBarsY, scale_health);
  drawCover(staminaX, kBarsY, scale_stamina);
}

void obj_HUD::drawGui() {
  if (uiGlobal.HUD) {
    drawClock();
    drawBars();
    if (!itemBar_hiddenIn(runtime().roomName())) itemBar_draw();
  }
  keyHint.draw();
}

void obj_HUD::roomStart() { relayTaskbarFrame(taskbar, runtime().roomName() == kDungeon, coreGlobal._gui_H); }

void obj_HUD::roomEnd() { keyHint.hide(uiGlobal.display_keyNotic); }

void obj_HUD::cleanUp() {
  if (!owner_) return;
  taskbar.town.clear();
  taskbar.dungeon.clear();
  itemBar_release();
  runtime().destroy(taskbar.frame);
}

}  // namespace fw::game
