#pragma once
// par_item: the base of items that lie in the world and bob up and down on the spot. It
// does not block walkers. The bob follows the wall clock, not the frame-time factor:
//   y = ystart + sin(t * floatSpd) * amplitude      t: milliseconds since the run started
// which with the defaults is +-0.8 pixels every ~785 ms. While the game is paused it stands
// still, animation included. Children with a step of their own reuse floatSpd and
// amplitude for the same bob; the entity base's end step (depth by the feet) stays.
#include "engine/runtime/object.hpp"
#include "game/core/entity/par_entity.hpp"
#include "game/core/globals.hpp"

namespace fw::game {

class par_item : public par_entity {
  FW_OBJECT(par_item, par_entity)
 public:
  par_item() { Collider = false; }
  FW_FIELD(double, floatSpd, 0.008);  // radians per millisecond
  FW_FIELD(double, amplitude, 0.8);  // pixels

  void create() override;
  void step() override;  // replaces the entity base's step
};

// The pause test of world objects: answers whether coreGlobal.gamePause is set, and stops the
// instance's sprite animation while it is (image speed 0, else 1).
bool itemPaused(Instance& in);

}  // namespace fw::game
