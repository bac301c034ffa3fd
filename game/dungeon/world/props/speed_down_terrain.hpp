#pragma once
// The slowing patches the hazards leave on the floor. The dungeon player adds up speed_down
// over the patches of par_speedDownAll_terrain and par_speedDownPlayer_terrain under its
// feet, each source counted once a step; no rule reads `parent`.
#include "engine/core/value.hpp"
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

namespace fw::game {

class par_speedDown_terrain : public Instance {
  FW_OBJECT(par_speedDown_terrain, Instance)
 public:
  FW_FIELD(double, speed_down, 0);  // the fraction the patch slows by
  FW_FIELD(Value, parent, Value(-4));
  FW_FIELD(Value, source, Value(-4));  // the kind of the hazard that made it
  void draw() override {}             // its hazard draws the puddle
};

// Slows every walker that asks.
class par_speedDownAll_terrain : public par_speedDown_terrain {
  FW_OBJECT(par_speedDownAll_terrain, par_speedDown_terrain)
};

// Slows the player only; the hazards make these with speed_down 0.3.
class par_speedDownPlayer_terrain : public par_speedDown_terrain {
  FW_OBJECT(par_speedDownPlayer_terrain, par_speedDown_terrain)
};

}  // namespace fw::game
