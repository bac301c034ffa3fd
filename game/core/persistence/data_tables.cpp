/*
 * Loads the CSV tables through LocalData_load and reads room documents as JSON, each call going
 * back to the files. The tables load independently, so one that fails does not stop those after
 * it. A room document is found, read, cut at its padding, parsed and checked in that order, and a
 * failure at any stage ends in an undefined value.
 */
#include "game/core/persistence/data_tables.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/files/file_io.hpp"
#include "engine/files/json.hpp"
#include "engine/files/paths.hpp"

namespace fw::game {

DataTables loadDataTables() {
  DataTables t;
  t.Localdata = LocalData_load("CSVtest.csv");
  t.Localdata_Furniture = LocalData_load("Customization_furniture.csv");
  t.Localdata_Reputation_BeveragesShop = LocalData_load("BeveragesShop_Reputation.csv");
  t.Localdata_BeveragesShop_Menu = LocalData_load("BeveragesShop_Menu.csv");
  t.Localdata_BeveragesShop_Ingredient = LocalData_load("BeveragesShop_Ingredient.csv");
  t.Localdata_Dungeon_Buffs = LocalData_load("Dungeon_Buffs.csv");
  t.Localdata_Farming_Crops = LocalData_load("Farming_Crops.csv");
  t.Localdata_Items = LocalData_load("Items.csv");
  return t;
}

Value load_roomData(std::string_view name) {
  const std::string file = std::string(name) + ".json";
  auto path = files::gameDataPath(file);
  if (!path) return {};
  std::string error;
  auto text = files::readText(*path, &error);
  if (!text) {
    log::debugf("load_roomData: cannot read {}: {}", file, error);
    return {};
  }
  // Some exporters pad the buffer with zero bytes; the JSON ends at the first one.
  if (auto zero = text->find('\0'); zero != std::string::npos) text->resize(zero);
  Value doc = files::parseJson(*text, file, {kMaxRoomDataValues, kMaxRoomDataDepth});
  // An undefined result skips this report and is returned as it is; only a parsed value of another
  // kind, such as an array, is refused here.
  if (!doc.isUndefined() && !doc.isRecord()) {
    log::debugf("load_roomData: {} is not a JSON object; no room prefabs", file);
    return {};
  }
  return doc;
}

}  // namespace fw::game
