/*
 * Fills the shared coreGlobal with the documents and tables that the rest of the game reads, and
 * empties it again. create stores each loaded object in its own coreGlobal member, and cleanUp
 * lets go of the same members, so a table added to one needs its line in the other. saveFileExists
 * asks the save document for its file name, and so answers false before create and after cleanUp.
 */
#include "game/core/persistence/obj_save_and_load.hpp"

#include "engine/files/file_io.hpp"
#include "engine/files/paths.hpp"
#include "game/core/globals.hpp"
#include "game/core/persistence/config_file.hpp"
#include "game/core/persistence/data_tables.hpp"
#include "game/core/persistence/save_file.hpp"

namespace fw::game {

void obj_save_and_load::create() {
  coreGlobal.Config = std::make_shared<ConfigFile>();
  coreGlobal.Config->load("config");
  coreGlobal.SaveFileName = "save";
  // The constructor declares its keys from the modules' rows, so the modules must be installed
  // before this line runs.
  coreGlobal.Save = std::make_shared<SaveFile>(coreGlobal.SaveFileName);

  DataTables t = loadDataTables();
  coreGlobal.Localdata = t.Localdata;
  coreGlobal.Localdata_Furniture = t.Localdata_Furniture;
  coreGlobal.Localdata_Reputation_BeveragesShop = t.Localdata_Reputation_BeveragesShop;
  coreGlobal.Localdata_BeveragesShop_Menu = t.Localdata_BeveragesShop_Menu;
  coreGlobal.Localdata_BeveragesShop_Ingredient = t.Localdata_BeveragesShop_Ingredient;
  coreGlobal.Localdata_Dungeon_Buffs = t.Localdata_Dungeon_Buffs;
  coreGlobal.Localdata_Farming_Crops = t.Localdata_Farming_Crops;
  coreGlobal.Localdata_Items = t.Localdata_Items;

  coreGlobal.DunRoomData = load_roomData("DungeonRoomData");
}

void obj_save_and_load::cleanUp() {
  coreGlobal.Config.reset();
  coreGlobal.Save.reset();
  coreGlobal.Localdata.reset();
  coreGlobal.Localdata_Furniture.reset();
  coreGlobal.Localdata_Reputation_BeveragesShop.reset();
  coreGlobal.Localdata_BeveragesShop_Menu.reset();
  coreGlobal.Localdata_BeveragesShop_Ingredient.reset();
  coreGlobal.Localdata_Dungeon_Buffs.reset();
  coreGlobal.Localdata_Farming_Crops.reset();
  coreGlobal.Localdata_Items.reset();
  // This member is a plain Value, not a pointer, so it is cleared by assigning an empty one.
  coreGlobal.DunRoomData = Value();
}

bool saveFileExists() {
  // The document's own file: prefix, name, extension (an account's lies under "save/").
  if (!coreGlobal.Save) return false;
  // The name is asked for at each call, since it can differ between accounts; a name that gives no
  // path counts as no file.
  auto path = files::storagePath(coreGlobal.Save->fileName());
  return path && files::fileExists(*path);
}

}  // namespace fw::game
