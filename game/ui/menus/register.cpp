/*
 * Adds the book menu's four object types to the object registry and enters book_menu_open among
 * the shared menu openers. The opener is keyed by name, so assigning under "book menu" again
 * replaces it.
 */
#include "game/ui/menus/register.hpp"

#include "engine/runtime/object.hpp"
#include "game/core/contracts/services.hpp"
#include "game/ui/menus/obj_mainMenu.hpp"
#include "game/ui/menus/obj_mainMenu_backPack_block.hpp"
#include "game/ui/menus/obj_mainMenu_backPack_block_hover.hpp"
#include "game/ui/menus/obj_mainMenu_button_tag.hpp"

namespace fw::game {

void registerMenuObjects() {
  ObjectRegistry& o = objects();
  o.add<obj_mainMenu>();
  o.add<obj_mainMenu_button_tag>();
  o.add<obj_mainMenu_backPack_block>();
  o.add<obj_mainMenu_backPack_block_hover>();
  // Outside room_Dungeon; the dungeon's pause menu answers there.
  services().menuOpeners["book menu"] = book_menu_open;
}

}  // namespace fw::game
