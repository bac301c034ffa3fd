#pragma once
// Run state of farming: the soil plots per room and the plots in use (seeded by obj_farming
// from the save; the cell arrays are handed to the day-end save as they are).
#include "engine/core/value.hpp"
#include "engine/vars/registry.hpp"

namespace fw::game {

struct ProductionGlobals {
  Value soilData = Value::record();        // room name -> {plot key -> cell array}
  Value unlockedSoils = Value::array();    // plot keys in use (the save's array itself)

  void bind(VarRegistry& r);
};

extern ProductionGlobals productionGlobal;

}  // namespace fw::game
