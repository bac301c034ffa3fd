#include "game/production/production_globals.hpp"

#include "game/production/farming/obj_farming.hpp"

namespace fw::game {

ProductionGlobals productionGlobal;

SoilTable farmPlots() {
  SoilTable t;
  t["room_resort"]["soil_0"] = {2, 20, 15, 9};
  t["room_resort"]["soil_1"] = {24, 17, 5, 5};
  return t;
}

void ProductionGlobals::bind(VarRegistry& r) {
  // Scripts see nested arrays (soil.hpp); a value set is taken whole, or refused when it is
  // not a record of rooms of plots.
  r.bindCustom(
      "soilData", [this] { return soilRoomsToValue(soilData); },
      [this](const Value& v) {
        std::optional<SoilRooms> rooms = soilRoomsFromValue(v);
        if (rooms) {
          fitSoilToPlots(*rooms);
          soilData = std::move(*rooms);
        }
        return rooms.has_value();
      });
  r.bindCustom(
      "processingTimer_all", [this] { return timerMapsToValue(processingTimer_all); },
      [this](const Value& v) { return timerMapsFromValue(v, processingTimer_all); });
  r.bindCustom(
      "processingTimer_today", [this] { return todayMapsToValue(processingTimer_today); },
      [this](const Value& v) { return todayMapsFromValue(v, processingTimer_today); });
  r.bindCustom(
      "grinding", [this] { return grindingToValue(grinding); },
      [this](const Value& v) { return grindingFromValue(v, grinding); });
}

}  // namespace fw::game
