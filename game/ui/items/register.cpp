/*
 * Adds the item base and the item controller to the object registry.
 */
#include "game/ui/items/register.hpp"

#include "game/ui/items/obj_item_controller.hpp"
#include "game/ui/items/par_item.hpp"

namespace fw::game {

void registerItemObjects() {
  objects().add<par_item>();
  objects().add<obj_item_controller>();
}

}  // namespace fw::game
