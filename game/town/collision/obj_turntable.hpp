#pragma once
// The turntable: a test fixture of turning push walls. A placed obj_turntable_substrate
// makes four arms (obj_turntable) at its own position, at 0, 90, 180 and 270 degrees, the
// even ones with the first arm sprite and the odd ones with the second; each arm turns
// counter-clockwise by rotateSpd degrees per frame unit.
//
// promote_event(mover) pushes a walking mover out of every push wall (par_promoteWall, the
// arms among them) along the arm's normal (its angle + 90 degrees), a pixel at a time,
// reading the mover's probe edge (xLine, hSpeed, yStart, yEnd) as its sweep left it. The game
// itself never calls it.
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

namespace fw::game {

class par_promoteWall : public Instance {
  FW_OBJECT(par_promoteWall, Instance)
};

class obj_turntable : public par_promoteWall {
  FW_OBJECT(obj_turntable, par_promoteWall)
 public:
  static constexpr int kMaxPush = 32;  // pixels: a mover deeper in a wall than this stays

  void create() override;
  void step() override;
  // Answers how many pixels the mover was pushed.
  int promote_event(Instance& mover) const;

  FW_FIELD(double, rotateSpd, 0.1);  // degrees per frame unit, counter-clockwise
};

class obj_turntable_substrate : public Instance {
  FW_OBJECT(obj_turntable_substrate, Instance)
 public:
  void create() override;
};

}  // namespace fw::game
