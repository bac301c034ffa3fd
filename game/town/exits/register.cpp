/*
 * Adds the room exits to the shared object registry; their common base ExitArea is not added.
 */
#include "game/town/exits/register.hpp"

#include "engine/runtime/object.hpp"
#include "game/town/exits/obj_roomchage.hpp"

namespace fw::game {

void registerExitObjects() {
  ObjectRegistry& o = objects();
  o.add<obj_roomchage>();
  o.add<obj_roomchage_myroom>();
  o.add<obj_roomchage_old>();
}

}  // namespace fw::game
