#pragma once
// obj_levelManager: the shop's favourability levels, placed in room_parent and alive for the
// run. Its create event lays out the 21 cumulative thresholds (150, 300 ... 3000 in steps of
// 150, then 999999) and takes the running total and its level from the save.
//
// Level L holds while T[L-1] <= total < T[L]: level 0 below 150, level 1 from 150, level 20
// from 3000; the last entry, 999999, ends the climb at 20. The total is never reduced.
#include <vector>

#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

namespace fw::game {

class obj_levelManager : public Instance {
  FW_OBJECT(obj_levelManager, Instance)
 public:
  static constexpr int kTopLevel = 20;
  static constexpr double kStep = 150, kEnd = 999999;

  obj_levelManager() { persistent = true; }
  void create() override;
};

// The 21 thresholds.
std::vector<double> favourThresholds();
// T[L] of a table, clamped to the table's ends (a level read from a damaged save stays on it).
double favourThreshold(const std::vector<double>& table, double level);
// The bar's fill at a level: (total - T[L-1]) / (T[L] - T[L-1]) for L >= 1, total / T[0] at
// level 0; not clamped.
double favourFill(const std::vector<double>& table, double level, double total);
// How many levels a total climbs from `level`: while L < 20 and total >= T[L].
int favourLevelUps(const std::vector<double>& table, double level, double total);

}  // namespace fw::game
