/*
 * Adds the room's two controllers, the camera anchor, the furniture and the grid markers to the
 * shared object registry, as one step of the town module's object registration.
 */
#include "game/town/rooms/register.hpp"

#include "engine/runtime/object.hpp"
#include "game/town/rooms/furniture.hpp"
#include "game/town/rooms/obj_myRoom.hpp"

namespace fw::game {

void registerMyRoomObjects() {
  ObjectRegistry& o = objects();
  o.add<obj_myroom_controller>();
  o.add<obj_myRoom>();
  o.add<obj_cameraFollow_myroom>();
  o.add<obj_door>();
  o.add<obj_bed>();
  o.add<obj_myroom_bed>();
  o.add<obj_computer>();
  o.add<obj_poster>();
  o.add<obj_myRoom_deprecated>();
  o.add<obj_cell>();
}

}  // namespace fw::game
