/*
 * Test data goes in ahead of the room: SetUp fills the shared game globals and then registers the
 * rooms, but starts none of them. A test can therefore still change globals such as the furniture
 * record before it calls enterShop, which starts the room and creates the controller. Guests are
 * made after that, in the running room.
 */
#pragma once
// The business room as the shop's tests need it: the game's modules, the shop's real data
// tables (menu, ingredients, reputation, furniture), the drink pictures, a 328 x 188
// room_beveragesShop_0 with the guests' seat-finding path, and helpers to make guests and
// drinks without walking them through the whole day.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/files/csv.hpp"
#include "game/core/globals.hpp"
#include "game/shop/business/business_day.hpp"
#include "game/shop/business/obj_beveragesShop_controller.hpp"
#include "game/shop/business/obj_beveragesShop_customer.hpp"
#include "game/shop/business/recipe_pictures.hpp"
#include "game/shop/business/shop_tables.hpp"
#include "game/shop/shop_globals.hpp"
#include "game/ui/ui_globals.hpp"
#include "tests/support/game_world.hpp"

namespace shoptest {

// A file that can't be opened yields an empty string rather than an error here. Without
// FW_SOURCE_DIR the path is relative to the working directory.
inline std::string dataTableText(const std::string& file) {
  const char* src = std::getenv("FW_SOURCE_DIR");
  std::ifstream in(std::string(src ? src : ".") + "/data/" + file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline fw::game::DataTable dataTable(const std::string& file) {
  return std::make_shared<const fw::files::CsvTable>(fw::files::parseCsv(dataTableText(file), file));
}

inline void loadShopTables() {
  using fw::game::coreGlobal;
  coreGlobal.Localdata_BeveragesShop_Menu = dataTable("BeveragesShop_Menu.csv");
  coreGlobal.Localdata_BeveragesShop_Ingredient = dataTable("BeveragesShop_Ingredient.csv");
  coreGlobal.Localdata_Reputation_BeveragesShop = dataTable("BeveragesShop_Reputation.csv");
  coreGlobal.Localdata_Furniture = dataTable("Customization_furniture.csv");
  coreGlobal.Localdata_Items = dataTable("Items.csv");
}

class ShopWorld : public fw::test::GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    loadShopTables();
    using namespace fw::game;
    shopGlobal.FinishRecipes.clear();
    FinishRecipes_get();
    shopGlobal.RecipeSprite = fw::Value::record();
    RecipeSprite_load();
    shopGlobal.exp_favorability_beveragesShop.clear();
    // Twenty thresholds, 150 for level 1 up to 3000 for level 20, so level n sits at index n - 1;
    // the 999999 after them is a 21st entry.
    for (int level = 1; level <= 20; ++level) shopGlobal.exp_favorability_beveragesShop.push_back(150.0 * level);
    shopGlobal.exp_favorability_beveragesShop.push_back(999999);
    shopGlobal.FurnitureData_beveragesShop = fw::Value::record();
    fw::RoomDef shop = fw::test::testRoom("room_beveragesShop_0", 328, 188);
    fw::PathDef findSeat;
    // The name comes from the customer class itself, so the two can't drift apart. The third
    // number of each point is the speed in per cent, here full speed throughout.
    findSeat.number = 1;
    findSeat.name = obj_beveragesShop_customer::kFindSeatPath;
    findSeat.points = {{260, 108, 100}, {240, 100, 100}, {232, 100, 100}};
    shop.paths.push_back(findSeat);
    rt.addRoom(shop);
    addRooms({"room_beveragesShop_0_preparation", "room_beveragesShop_0_cutScenes", "room_other"});
    coreGlobal.GameTime = 36000;  // 10:00
  }

  // A failed ASSERT leaves only this helper, not the test, and controller then stays null.
  void enterShop() {
    ASSERT_TRUE(rt.start(room("room_beveragesShop_0")));
    controller = rt.create<fw::game::obj_beveragesShop_controller>(0, 0, "Instances");
  }

  // A guest with an order, sent nowhere yet (state "ready").
  fw::game::obj_beveragesShop_customer* guest(const std::string& order, int slot, bool seated = false) {
    // Starts 24 below the room's bottom edge (212 against a height of 188).
    auto* c = rt.create<fw::game::obj_beveragesShop_customer>(260, 212, "Instances");
    c->order = order;
    c->orderIndex = slot;
    c->orderSpr = fw::game::recipePicture(order);
    c->ifSeated = seated;
    return c;
  }

  // Owned by the runtime: a test that destroys the controller must assign a new one before using
  // this again.
  fw::game::obj_beveragesShop_controller* controller = nullptr;
};

}  // namespace shoptest
