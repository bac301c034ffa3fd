#pragma once
// obj_farming: the farm manager, placed in room_parent and alive for the run. Builds
// productionGlobal.soilData from the save: room "room_resort" holds the plots "soil_0" (15 x 9
// cells) and "soil_1" (5 x 5); an empty saved array gives a fresh plot whose cells are
// [1, -1, -1]. The cell arrays go back to the day-end save as they are.
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "game/production/production_globals.hpp"

namespace fw::game {

class obj_farming : public Instance {
  FW_OBJECT(obj_farming, Instance)
 public:
  obj_farming() { persistent = true; }
  void create() override;

  // A fresh plot of columns x rows cells, each [1, -1, -1], as an array of columns.
  static Value freshPlot(int columns, int rows);
};

// A saved plot ("soil_0" or "soil_1") into the resort's soil data; an empty or malformed
// one is a fresh plot of that size.
void loadSoilPlot(const std::string& key, const Value& saved);

}  // namespace fw::game
