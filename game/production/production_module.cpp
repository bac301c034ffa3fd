#include "game/production/production_module.hpp"

#include "game/core/persistence/save_file.hpp"
#include "game/production/obj_farming.hpp"
#include "game/production/production_globals.hpp"

namespace fw::game {

GameModule productionModule() {
  GameModule m;
  m.name = "production";
  m.registerObjects = [] { objects().add<obj_farming>(); };
  m.bindGlobals = [](VarRegistry& r) { productionGlobal.bind(r); };
  m.resetGlobals = [] { productionGlobal = ProductionGlobals{}; };
  // Read back by the farm when it is made.
  m.savedValues = [] {
    const SaveReader at = SaveReader::Farming;
    return SavedValues{
        {"soil_0", at, [] { return productionGlobal.soilData.get("room_resort").get("soil_0"); },
         [](const Value& v) { loadSoilPlot("soil_0", v); }},
        {"soil_1", at, [] { return productionGlobal.soilData.get("room_resort").get("soil_1"); },
         [](const Value& v) { loadSoilPlot("soil_1", v); }},
        savedAsIs("unlockedSoils", at, &productionGlobal.unlockedSoils),
    };
  };
  return m;
}

}  // namespace fw::game
