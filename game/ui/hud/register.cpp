#include "game/ui/hud/register.hpp"

#include "engine/runtime/object.hpp"
#include "game/core/contracts/quests.hpp"
#include "game/ui/hud/oNumroll.hpp"
#include "game/ui/hud/obj_HUD.hpp"
#include "game/ui/hud/obj_arrow_global.hpp"
#include "game/ui/hud/obj_button_itemBar.hpp"
#include "game/ui/hud/taskbar.hpp"

namespace fw::game {

void registerHudObjects() {
  ObjectRegistry& o = objects();
  o.add<obj_HUD>();
  o.add<obj_button_itemBar>();
  o.add<oNumroll>();
  o.add<obj_arrow_global>();
  questServices().taskbarUpdate = hud_taskbar_update;
}

}  // namespace fw::game
