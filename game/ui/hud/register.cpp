#include "game/ui/hud/register.hpp"

#include "engine/runtime/object.hpp"
#include "game/core/contracts/quests.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/language/localisation.hpp"
#include "game/ui/hud/oNumroll.hpp"
#include "game/ui/hud/obj_HUD.hpp"
#include "game/ui/hud/obj_arrow_global.hpp"
#include "game/ui/hud/interact_glyph.hpp"
#include "game/ui/hud/key_hint.hpp"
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
  // Things in reach ask for the Interact hint by its text's key; every such hint uses the
  // glyph of the source in use and the scales 0.6.
  services().interactHint = [](std::string_view textKey) {
    show_key_notification(interact_glyph(), loc(textKey), 0.6, 0.6);
  };
}

}  // namespace fw::game
