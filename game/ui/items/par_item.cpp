/*
 * Bobs world items by computing y afresh from ystart and the run's clock on each unpaused step, so
 * no drift builds up.
 */
#include "game/ui/items/par_item.hpp"

#include <cmath>

#include "engine/runtime/runtime.hpp"
#include "game/core/globals.hpp"

namespace fw::game {

bool itemPaused(Instance& in) {
  in.image_speed = coreGlobal.gamePause ? 0 : 1;
  return coreGlobal.gamePause;
}

void par_item::create() {
  par_entity::create();
  floatSpd = 0.008;
  amplitude = 0.8;
}

void par_item::step() {
  if (itemPaused(*this)) return;
  y = ystart + std::sin(runtime().current_time() * floatSpd) * amplitude;
}


}  // namespace fw::game
