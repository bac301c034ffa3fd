#pragma once
// The eight data tables the run reads, loaded once at start-up in this order, and the
// dungeon's room prefabs. A table whose file is missing stays an empty pointer; lookups in
// it report and answer nothing.
#include <string_view>

#include "engine/core/value.hpp"
#include "game/core/persistence/local_data.hpp"

namespace fw::game {

struct DataTables {
  DataTable Localdata;                           // "CSVtest.csv": resources, processing, dungeon levels
  DataTable Localdata_Furniture;                 // "Customization_furniture.csv"
  DataTable Localdata_Reputation_BeveragesShop;  // "BeveragesShop_Reputation.csv"
  DataTable Localdata_BeveragesShop_Menu;        // "BeveragesShop_Menu.csv"
  DataTable Localdata_BeveragesShop_Ingredient;  // "BeveragesShop_Ingredient.csv"
  DataTable Localdata_Dungeon_Buffs;             // "Dungeon_Buffs.csv"
  DataTable Localdata_Farming_Crops;             // "Farming_Crops.csv"
  DataTable Localdata_Items;                     // "Items.csv"
};

DataTables loadDataTables();

// Reads name + ".json" from the game data: the text up to its first zero byte, as JSON.
// Undefined, with a debug line, when the file is missing or is not JSON.
Value load_roomData(std::string_view name);

}  // namespace fw::game
