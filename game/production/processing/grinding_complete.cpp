// The grinder's completion of its head unit belongs to the grinding queue; until that is
// built, a unit that comes due is only reported.
#include "engine/core/log.hpp"
#include "game/production/processing/processing_timers.hpp"

namespace fw::game {

void grinding_complete(double endTime) {
  log::debugf("grinding_complete: a unit ended at {}; no grinder takes it yet", endTime);
}

}  // namespace fw::game
