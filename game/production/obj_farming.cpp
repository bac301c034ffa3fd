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

void obj_farming::create() {
  auto plot = [](const char* key, int w, int h) {
    Value saved = coreGlobal.Save->get(key);
    return saved.isArray() && !saved.arr().empty() ? saved : freshPlot(w, h);
  };
  Value resort = Value::record();
  resort.rec().set("soil_0", plot("soil_0", 15, 9));
  resort.rec().set("soil_1", plot("soil_1", 5, 5));
  productionGlobal.soilData = Value::record();
  productionGlobal.soilData.rec().set("room_resort", resort);
  productionGlobal.unlockedSoils = coreGlobal.Save->get("unlockedSoils");
}

}  // namespace fw::game
