/*
 * Remembers whether three HUD parts were showing, switches them off and later puts the remembered
 * values back, with hidden_ pairing the two calls.
 */
#include "game/production/hud_aside.hpp"

#include "game/ui/hud/oNumroll.hpp"
#include "game/ui/ui_globals.hpp"

namespace fw::game {

void HudAside::hide(Runtime& rt) {
  // A second hide would store the already hidden state as the one to restore.
  if (hidden_) return;
  hidden_ = true;
  hud_ = uiGlobal.HUD;
  taskbar_ = uiGlobal.HUD_taskbar;
  uiGlobal.HUD = false;
  uiGlobal.HUD_taskbar = false;
  if (auto* roll = rt.first<oNumroll>()) numroll_ = roll->visible;
  rt.each<oNumroll>([](oNumroll& r) { r.visible = false; });
}

void HudAside::restore(Runtime& rt) {
  if (!hidden_) return;
  hidden_ = false;
  uiGlobal.HUD = hud_;
  uiGlobal.HUD_taskbar = taskbar_;
  const bool numroll = numroll_;
  rt.each<oNumroll>([numroll](oNumroll& r) { r.visible = numroll; });
}

}  // namespace fw::game
