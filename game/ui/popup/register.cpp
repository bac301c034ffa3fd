/*
 * Registers the pop-up objects and fills two service slots with plain callables, so callers can
 * show a message or open the pause menu without including these classes.
 */
#include "game/ui/popup/register.hpp"

#include "game/core/contracts/services.hpp"
#include "game/ui/popup/obj_popupNotification.hpp"
#include "game/ui/popup/obj_temporaryMenu.hpp"

namespace fw::game {

void registerPopupObjects() {
  ObjectRegistry& o = objects();
  o.add<obj_popupNotification>();
  o.add<obj_popupNotification_restart>();
  o.add<obj_temporaryMenu>();
  services().showMessage = [](const std::string& text) { popup_message(text); };
  services().menuOpeners["dungeon pause menu"] = temporaryMenu_open;
}

}  // namespace fw::game
