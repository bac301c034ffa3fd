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
  m.writeToSave = [](SaveFile& s) {
    Value resort = productionGlobal.soilData.get("room_resort");
    s.set("soil_0", resort.get("soil_0"));
    s.set("soil_1", resort.get("soil_1"));
    s.set("unlockedSoils", productionGlobal.unlockedSoils);
  };
  return m;
}

}  // namespace fw::game
