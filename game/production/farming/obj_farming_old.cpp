/*
 * Logs one debug line and destroys the instance as soon as it is created, changing no soil.
 */
#include "game/production/farming/obj_farming_old.hpp"

#include "engine/core/log.hpp"

namespace fw::game {

void obj_farming_old::create() {
  log::debugf("obj_farming_old: the save declares none of its keys (soilDate, hasCrop, cropDate); removed, the farm "
              "is obj_farming's");
  instance_destroy();
}

}  // namespace fw::game
