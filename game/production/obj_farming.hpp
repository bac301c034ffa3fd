#pragma once
// obj_farming: the farm manager, placed in room_parent and alive for the run. Builds
// productionGlobal.soilData from the save: room "room_resort" holds the plots "soil_0" (15 x 9
// cells) and "soil_1" (5 x 5); an empty saved array gives a fresh plot (every cell untilled,
// no crop, no fertiliser). The plots go back to the day-end save cell for cell.
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "game/production/production_globals.hpp"

namespace fw::game {

class obj_farming : public Instance {
  FW_OBJECT(obj_farming, Instance)
 public:
  obj_farming() { persistent = true; }
  void create() override;

};

// A saved plot ("soil_0" or "soil_1") into the resort's soil data at the plot's size; an
// empty or malformed one is a fresh plot, malformed cells are fresh cells.
void loadSoilPlot(const std::string& key, const Value& saved);
// The resort's plot of that key in the saved form; an empty array when it has none.
Value savedSoilPlot(const std::string& key);

}  // namespace fw::game
