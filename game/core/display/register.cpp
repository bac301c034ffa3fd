/*
 * Adds two object types to the shared registry in one call, the follow anchor before the camera.
 */
#include "game/core/display/register.hpp"

#include "engine/runtime/object.hpp"
#include "game/core/display/o_vorn_cam.hpp"
#include "game/core/display/obj_cameraFollow_player.hpp"

namespace fw::game {

void registerDisplayObjects() {
  ObjectRegistry& o = objects();
  o.add<obj_cameraFollow_player>();
  o.add<o_vorn_cam>();
}

}  // namespace fw::game
