#pragma once
// A farm to test on: the game's modules and sprites, a small crop table and Items table,
// "room_resort" with the three soil layers over both plots, a room without plots, the
// farm manager made in the resort, and plots drawn from little maps of characters.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/files/csv.hpp"
#include "game/core/globals.hpp"
#include "game/production/farming/obj_crops.hpp"
#include "game/production/farming/obj_farming.hpp"
#include "game/production/farming/soil.hpp"
#include "game/production/farming/soil_tools.hpp"
#include "game/production/production_globals.hpp"
#include "game/ui/items/item_slot.hpp"
#include "game/ui/ui_globals.hpp"
#include "tests/support/game_sprites.hpp"
#include "tests/support/game_world.hpp"

namespace ftest {

namespace g = fw::game;

inline const char* kCropsCsv =
    "ID,Name,Sprite,NoticSprite,GrowthStageDuration,Re_MatureDuration,Harvest,FertilizerType,FertilizerValue,"
    "FertilizerTileIndex\n"
    "Crop_short,crop_redBean,spr_crop_redbean,spr_notic_redbean,\"1,2\",0,Items_0120,,,\n"
    "Crop_regrow,crop_redBean,spr_crop_redbean,spr_notic_redbean,\"1,2\",3,Items_0120,,,\n"
    "Crop_long,crop_taro,spr_crop_taro,spr_notic_taro,\"2,3,5\",0,Items_0540,,,\n"
    "Crop_none,crop_taro,spr_crop_taro,spr_notic_taro,3,0,Items_0540,,,\n"
    "Fert_speed,,,,,,,speed,0,1\n"
    "Fert_keep,,,,,,,retaining,40,2\n"
    "Fert_dry,,,,,,,retaining,90,2\n";

inline const char* kItemsCsv =
    "ID,Sprite,Name,MaxStack,UseFunction,WithGrid\n"
    "Items_0120,spr_item_redBeanRaw,item_redBeanRaw_name,99,-1,0\n"
    "Items_0540,spr_item_taro,item_taro_name,99,-1,0\n"
    "Items_2001,spr_item_seed_redBean,item_seed_redBean_name,30,plant:Crop_short,1\n";

// A cell's pixel centre in the resort: plot soil_0's cell (c, r) is room tile (2 + c, 20 + r).
inline double px(int tile) { return tile * 16 + 8; }

class FarmWorld : public fw::test::GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    fw::test::loadGameSprites();
    g::coreGlobal.Localdata_Farming_Crops = std::make_shared<const fw::files::CsvTable>(fw::files::parseCsv(kCropsCsv));
    g::coreGlobal.Localdata_Items = std::make_shared<const fw::files::CsvTable>(fw::files::parseCsv(kItemsCsv));
    g::uiGlobal.PlayerBackpack = g::emptyItemSlots(18);
    rt.addRoom(resort());
    addRoom("room_small");
    ASSERT_TRUE(rt.start(room("room_resort")));
    farm = rt.create<g::obj_farming>(0, 0, "Instances");
    ASSERT_NE(farm, nullptr);
  }
  void TearDown() override {
    rt.game_end();
    rt.runFrame();
    GameWorld::TearDown();
  }

  static fw::RoomDef resort() {
    fw::RoomDef d = fw::test::testRoom("room_resort", 30 * 16, 29 * 16);
    double depth = 300;
    for (const char* name : {"Soil_Cultivated", "Soil_Watered", "Fertilizer"}) {
      fw::LayerDef l;
      l.type = fw::LayerType::Tiles;
      l.name = name;
      l.cols = 30;
      l.rows = 29;
      l.depth = depth -= 10;
      l.cells.assign(30 * 29, 0);
      d.layers.push_back(l);
    }
    return d;
  }

  g::SoilPlot& plot(const char* key = "soil_0") { return g::productionGlobal.soilData.at("room_resort").at(key); }
  g::SoilCell& cell(int c, int r, const char* key = "soil_0") {
    return plot(key).columns[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)];
  }
  // Lays a map onto the plot from its top-left cell: '.' untilled, '#' tilled, '~' watered.
  void lay(const std::vector<std::string>& rows, const char* key = "soil_0") {
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (std::size_t c = 0; c < rows[r].size(); ++c)
        cell(static_cast<int>(c), static_cast<int>(r), key).soil = rows[r][c] == '~'   ? g::SoilState::Watered
                                                                  : rows[r][c] == '#' ? g::SoilState::Tilled
                                                                                      : g::SoilState::Untilled;
  }
  int tile(const char* layer, int column, int row) { return rt.tilemap_get(rt.layer_get_id(layer), column, row); }
  // Re-enters the resort: the farm draws it and makes its crops again.
  void reenter() {
    rt.room_goto(room("room_small"));
    rt.runFrame();
    rt.room_goto(room("room_resort"));
    rt.runFrame();
  }
  std::vector<g::obj_crops*> crops() {
    std::vector<g::obj_crops*> out;
    rt.each<g::obj_crops>([&](g::obj_crops& c) { out.push_back(&c); });
    return out;
  }

  g::obj_farming* farm = nullptr;
};

}  // namespace ftest
