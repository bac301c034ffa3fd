#include "game/core/persistence/saved_values.hpp"
#include "game/production/obj_farming.hpp"

#include "game/core/globals.hpp"
#include "game/core/persistence/save_file.hpp"
#include "game/production/production_globals.hpp"

namespace fw::game {

Value obj_farming::freshPlot(int columns, int rows) {
  Array cols;
  for (int i = 0; i < columns; ++i) {
    Array col;
    for (int j = 0; j < rows; ++j) col.push_back(Value::array({1, -1, -1}));
    cols.push_back(Value::arrayOf(std::move(col)));
  }
  return Value::arrayOf(std::move(cols));
}

void loadSoilPlot(const std::string& key, const Value& saved) {
  const bool big = key == "soil_0";  // the 15 by 9 plot; soil_1 is 5 by 5
  Value plot = saved.isArray() && !saved.arr().empty() ? saved : obj_farming::freshPlot(big ? 15 : 5, big ? 9 : 5);
  Value resort = productionGlobal.soilData.get("room_resort");
  if (!resort.isRecord()) {
    resort = Value::record();
    productionGlobal.soilData.rec().set("room_resort", resort);
  }
  resort.rec().set(key, plot);
}

void obj_farming::create() {
  productionGlobal.soilData = Value::record();
  productionGlobal.soilData.rec().set("room_resort", Value::record());
  readSavedValues(*coreGlobal.Save, SaveReader::Farming);  // the plots, the plots in use
}

}  // namespace fw::game
