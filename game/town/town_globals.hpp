#pragma once
// Run state of town life: the townsfolk's daily records and the town's path grid. (The day
// clock is the core's: music, the pause protocol and the day's end read it.) Seeded by
// obj_time_and_NPCBehaviorPlanning from the save.
#include <memory>

#include "engine/core/value.hpp"
#include "engine/grid/path_grid.hpp"
#include "engine/vars/registry.hpp"

namespace fw::game {

struct TownGlobals {
  Value NPC_dailyText = Value::record();  // townsperson id -> start node of the day's line
  Value NPCMap = Value::record();

  std::shared_ptr<PathGrid> aStarMap_town;  // room_huge's path grid; none (-4) until first built
  void bind(VarRegistry& r);
};

extern TownGlobals townGlobal;

}  // namespace fw::game
