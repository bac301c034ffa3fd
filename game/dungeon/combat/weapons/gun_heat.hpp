#pragma once
// A gun's heat gauge, 0 to 1. A shot adds its kind's increment; reaching 1 overheats the
// gauge, which then blocks its kind's shots until it has cooled all the way to 0 at the
// faster overheated rate. Both of a gun's gauges (main and sub) cool every unpaused step.
//
// The default boba (0.1 a shot, 0.001 and 0.01 a frame unit): held from cold, the 14th
// shot overheats the gun (the gauge cools a little between shots 30 frame units apart),
// which then cools for 100 frame units.
#include <cstdint>

namespace fw::game {

struct HeatGauge {
  double heat = 0;                   // 0 .. 1
  double heatIncrement = 0;          // added per shot (per volley for patterns)
  double heatDescentSpd = 0;         // lost per frame unit while not overheated
  double overheatingDescentSpd = 0;  // lost per frame unit while overheated
  bool overheating = false;

  // One step of cooling at the frame factor.
  void cool(double frameFactor);
  // A shot's heat: nothing while overheated; capped at 1, which overheats.
  void addShot();
  // Back to cold (a bullet swapped at the station or by the developer keys).
  void reset() {
    heat = 0;
    overheating = false;
  }
  // Takes a kind's three rates; the heat itself is kept.
  void takeRates(double increment, double descent, double overheatedDescent) {
    heatIncrement = increment;
    heatDescentSpd = descent;
    overheatingDescentSpd = overheatedDescent;
  }
};

// The gauge's colour (red in the low byte): red while overheated; else white at 0 through
// orange (255, 160, 64) at 0.5 to red at 1.
int heatColour(double heat, bool overheating);

}  // namespace fw::game
