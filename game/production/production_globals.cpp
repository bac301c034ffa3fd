#include "game/production/production_globals.hpp"

namespace fw::game {

ProductionGlobals productionGlobal;

void ProductionGlobals::bind(VarRegistry& r) {
  // Scripts see nested arrays (soil.hpp); a value set is taken whole, or refused when it is
  // not a record of rooms of plots.
  r.bindCustom(
      "soilData", [this] { return soilRoomsToValue(soilData); },
      [this](const Value& v) {
        std::optional<SoilRooms> rooms = soilRoomsFromValue(v);
        if (rooms) soilData = std::move(*rooms);
        return rooms.has_value();
      });
}

}  // namespace fw::game
