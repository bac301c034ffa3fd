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
    using T = SaveDocument::Type;
    // The plots are reached by scripts through soilData; an empty plot is a fresh one.
    return SavedValues{
        savedConverted({10, "soil_0", ""}, at, T::Array, Value::array(), [] { return savedSoilPlot("soil_0"); },
                       [](const Value& v) { loadSoilPlot("soil_0", v); }),
        savedConverted({11, "soil_1", ""}, at, T::Array, Value::array(), [] { return savedSoilPlot("soil_1"); },
                       [](const Value& v) { loadSoilPlot("soil_1", v); }),
        savedTexts({12, "unlockedSoils", "unlockedSoils"}, at, &productionGlobal.unlockedSoils, {"soil_0"}),
    };
  };
  return m;
}

}  // namespace fw::game
