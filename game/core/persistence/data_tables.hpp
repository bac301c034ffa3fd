#pragma once
// The eight data tables the run reads, loaded once at start-up in this order, and the
// dungeon's room prefabs. A table whose file is missing stays an empty pointer; lookups in
// it report and answer nothing.
#include <cstddef>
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

// The prefab document's limits, applied while it is parsed (files::JsonLimits): the shipped
// one is some 76 KB of about 35,000 values, 6 deep. A prefab cell is eleven values; 2.5 million
// leave room for 200,000 cells (some 60 times the shipped ones) and keep the parse under
// about 30 times the file's size and below 150 MB, where a 60 MB file would otherwise build
// gigabytes before a single prefab is checked.
inline constexpr std::size_t kMaxRoomDataValues = 2'500'000;
inline constexpr int kMaxRoomDataDepth = 16;

// Reads name + ".json" from the game data: the text up to its first zero byte, as JSON,
// within the limits above. Undefined, with a debug line, when the file is missing, is not
// JSON or goes past a limit.
Value load_roomData(std::string_view name);

}  // namespace fw::game
