#include "game/production/production_globals.hpp"

namespace fw::game {

ProductionGlobals productionGlobal;

void ProductionGlobals::bind(VarRegistry& r) {
  r.bind("soilData", &soilData);
}

}  // namespace fw::game
