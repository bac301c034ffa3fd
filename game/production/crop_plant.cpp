/*
 * Logs the requested crop, position and slot at debug level and changes no game state.
 */
#include "game/production/crop_plant.hpp"

#include "engine/core/log.hpp"

namespace fw::game {

void crop_plant(double x, double y, std::string_view cropId, int slot) {
  log::debugf("crop_plant: no crops can be planted yet ({} at {}, {} from slot {})", cropId, x, y, slot);
}

}  // namespace fw::game
