/*
 * Adds the controller, the pointer and the touch host to the shared object registry, one after
 * another.
 */
#include "game/ui/input/register.hpp"

#include "game/ui/input/obj_cursor.hpp"
#include "game/ui/input/obj_input_controller.hpp"
#include "game/ui/input/touch_layouts.hpp"

namespace fw::game {

void registerInputObjects() {
  objects().add<obj_input_controller>();
  objects().add<obj_cursor>();
  objects().add<obj_virtualButton>();
}

}  // namespace fw::game
