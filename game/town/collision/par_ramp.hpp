#pragma once
// Ramps: areas (their sprite's precise mask) that turn horizontal motion into a slope, so
// that stairs and bridge approaches seen from the side carry the walker up or down the
// screen. `toward` names the side the ramp climbs to; the slope is
// atan(opposite_side / adjacent_side).
//
//   object                    opposite  adjacent  toward   slope
//   obj_neighborhood_ramp_1   26        52        right    26.565 deg
//   obj_neighborhood_ramp_2   34        68        right    26.565 deg
//   obj_footbridge_ramp_1     16        16        right    45 deg
//   obj_footbridge_ramp_2     16        16        left     45 deg
//   obj_ramp_livingroom       25        25        left     45 deg
//
// The ramp rule (walking and rolling, after the input velocity, before the sweep): when a
// ramp's mask holds the feet after this step's horizontal move, (x + hSpeed * f, y), with s
// its slope: vSpeed_ramp = -sin(s) * hSpeed climbing "right" (+sin(s) * hSpeed "left"),
// hSpeed becomes cos(s) * hSpeed and vSpeed gains vSpeed_ramp. Along the slope the speed is
// the flat ground's; vertical input adds to the ramp's part; with no horizontal motion a
// ramp changes nothing.
#include <string>

#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

namespace fw::game {

class par_ramp : public Instance {
  FW_OBJECT(par_ramp, Instance)
 public:
  FW_FIELD(double, opposite_side, 0);
  FW_FIELD(double, adjacent_side, 0);
  FW_FIELD(std::string, toward, "right");  // "right" or "left": the side it climbs to

  void create() override;
  // Degrees; 0 for a ramp without sides (par_ramp itself).
  double slope() const;

 protected:
  // The sprite whose precise mask is the ramp's area (children name theirs).
  virtual const char* rampSprite() const { return ""; }
};

#define FW_RAMP(Name, Sprite, Opposite, Adjacent, Toward)   \
  class Name : public par_ramp {                             \
    FW_OBJECT(Name, par_ramp)                                \
   public:                                                   \
    Name() {                                                 \
      opposite_side = Opposite;                              \
      adjacent_side = Adjacent;                              \
      toward = Toward;                                       \
    }                                                        \
                                                             \
   protected:                                                \
    const char* rampSprite() const override { return Sprite; } \
  };

FW_RAMP(obj_neighborhood_ramp_1, "spr_neighborhood_ramp_1", 26, 52, "right")
FW_RAMP(obj_neighborhood_ramp_2, "spr_neighborhood_ramp_2", 34, 68, "right")
FW_RAMP(obj_footbridge_ramp_1, "spr_footbridge_ramp_1", 16, 16, "right")
FW_RAMP(obj_footbridge_ramp_2, "spr_footbridge_ramp_2", 16, 16, "left")
FW_RAMP(obj_ramp_livingroom, "spr_ramp_livingroom", 25, 25, "left")
#undef FW_RAMP

// The ramp rule for a mover at its position with this step's velocity: adjusts hSpeed and
// vSpeed on a ramp and answers vSpeed_ramp (0 off every ramp).
double applyRamp(const Instance& mover, double& hSpeed, double& vSpeed, double f);

}  // namespace fw::game
