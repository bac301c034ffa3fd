/*
 * Each step looks the target up afresh and, when the lookup finds nothing, leaves the anchor where
 * it last stood.
 */
#include "game/core/display/obj_cameraFollow_player.hpp"

#include "game/core/display/o_vorn_cam.hpp"

namespace fw::game {

void obj_cameraFollow_player::follow() {
  if (const Instance* t = camera_target_instance(target)) {
    x = t->x;
    y = t->y - kAbove;
  }
}

void obj_cameraFollow_player::step() { follow(); }


}  // namespace fw::game
