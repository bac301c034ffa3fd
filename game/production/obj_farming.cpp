/*
 * Converts the resort's soil plots between their saved form and productionGlobal.soilData, and
 * fills that map from the save when the manager is created.
 */
#include "game/production/obj_farming.hpp"

#include "game/core/globals.hpp"
#include "game/core/persistence/saved_values.hpp"
#include "game/core/persistence/save_file.hpp"
#include "game/production/production_globals.hpp"

namespace fw::game {

void loadSoilPlot(const std::string& key, const Value& saved) {
  const bool big = key == "soil_0";  // the 15 by 9 plot; soil_1 is 5 by 5
  const int columns = big ? 15 : 5, rows = big ? 9 : 5;
  std::optional<SoilPlot> plot;
  // plotFromValue may also return nothing for a filled array; the fresh plot below covers both
  // cases.
  if (saved.isArray() && !saved.arr().empty()) plot = plotFromValue(saved, key, columns, rows);
  productionGlobal.soilData["room_resort"][key] = plot ? std::move(*plot) : SoilPlot::fresh(columns, rows);
}

Value savedSoilPlot(const std::string& key) {
  const auto room = productionGlobal.soilData.find("room_resort");
  // Looked up with find, as [] would add an empty room just by asking.
  if (room == productionGlobal.soilData.end()) return Value::array();
  const auto plot = room->second.find(key);
  return plot == room->second.end() ? Value::array() : plotToValue(plot->second);
}

void obj_farming::create() {
  productionGlobal.soilData.clear();
  // Naming the key is enough to create the room's empty map.
  productionGlobal.soilData["room_resort"];
  readSavedValues(*coreGlobal.Save, SaveReader::Farming);  // the plots, the plots in use
}

}  // namespace fw::game
