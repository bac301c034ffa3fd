#include "game/core/persistence/obj_save_and_load.hpp"

#include "engine/files/file_io.hpp"
#include "engine/files/paths.hpp"
#include "game/core/globals.hpp"
#include "game/core/persistence/config_file.hpp"
#include "game/core/persistence/data_tables.hpp"
#include "game/core/persistence/save_file.hpp"

namespace fw::game {

void obj_save_and_load::create() {
  global.Config = std::make_shared<ConfigFile>();
  global.Config->load("config");
  global.SaveFileName = "save";
  global.Save = std::make_shared<SaveFile>(global.SaveFileName);

  DataTables t = loadDataTables();
  global.Localdata = t.Localdata;
  global.Localdata_Furniture = t.Localdata_Furniture;
  global.Localdata_Reputation_BeveragesShop = t.Localdata_Reputation_BeveragesShop;
  global.Localdata_BeveragesShop_Menu = t.Localdata_BeveragesShop_Menu;
  global.Localdata_BeveragesShop_Ingredient = t.Localdata_BeveragesShop_Ingredient;
  global.Localdata_Dungeon_Buffs = t.Localdata_Dungeon_Buffs;
  global.Localdata_Farming_Crops = t.Localdata_Farming_Crops;
  global.Localdata_Items = t.Localdata_Items;

  global.DunRoomData = load_roomData("DungeonRoomData");
}

void obj_save_and_load::cleanUp() {
  global.Config.reset();
  global.Save.reset();
  global.Localdata.reset();
  global.Localdata_Furniture.reset();
  global.Localdata_Reputation_BeveragesShop.reset();
  global.Localdata_BeveragesShop_Menu.reset();
  global.Localdata_BeveragesShop_Ingredient.reset();
  global.Localdata_Dungeon_Buffs.reset();
  global.Localdata_Farming_Crops.reset();
  global.Localdata_Items.reset();
  global.DunRoomData = Value();
}

bool saveFileExists() {
  auto path = files::storagePath(global.SaveFileName + std::string(SaveDocument::kExtension));
  return path && files::fileExists(*path);
}

}  // namespace fw::game
