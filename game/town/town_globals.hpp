#pragma once
// Run state of town life: the day clock and the townsfolk's daily records. Seeded by
// obj_time_and_NPCBehaviorPlanning from the save.
#include "engine/core/value.hpp"
#include "engine/vars/registry.hpp"

namespace fw::game {

struct TownGlobals {
  double GameTime = 21600;  // game seconds since midnight; a day runs 06:00 (21600) .. 26:00 (93600)
  double timeSpd = 1.43;    // game seconds per frame unit
  bool timeFlow = true;
  double GameDays = 0;      // 0 before the opening story has run
  Value NPC_dailyText = Value::record();  // townsperson id -> start node of the day's line
  Value NPCMap = Value::record();

  void bind(VarRegistry& r);
};

}  // namespace fw::game
