// The hoe, the watering can and the axe act on the cell under the point, once per stroke,
// only on a plot in use, and only where the cell's state allows.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "game/core/fx/obj_animationEffect.hpp"
#include "game/production/farming/obj_farming_old.hpp"
#include "tests/game/production/farm_fixture.hpp"

namespace {

namespace g = fw::game;
using ftest::FarmWorld;
using ftest::px;
using S = g::SoilState;

int dust(fw::Runtime& rt) { return rt.count<g::obj_animationEffect>(); }

TEST_F(FarmWorld, ToolStrokesChangeOnlyWhatTheirStateAllows) {
  // Each stroke on the cell (3, 2) of soil_0 (room tile (5, 22)) from a fresh cell.
  struct Case {
    const char* name;
    std::vector<char> strokes;  // h hoe, w watering can, a axe
    S soil;
    int dust;
  } const cases[] = {
      {"the hoe tills", {'h'}, S::Tilled, 1},
      {"a second hoe stroke does nothing, no dust", {'h', 'h'}, S::Tilled, 1},
      {"the can on untilled soil", {'w'}, S::Untilled, 0},
      {"the can on tilled soil", {'h', 'w'}, S::Watered, 1},
      {"the can on watered soil", {'h', 'w', 'w'}, S::Watered, 1},
      {"the hoe on watered soil", {'h', 'w', 'h'}, S::Watered, 1},
      {"the axe on worked soil", {'h', 'w', 'a'}, S::Untilled, 1},
      {"the axe on untilled soil", {'a'}, S::Untilled, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cell(3, 2) = g::SoilCell{};
    for (const char* layer : {"Soil_Cultivated", "Soil_Watered"}) rt.tilemap_set(rt.layer_get_id(layer), 5, 22, 0);
    rt.destroyObject(g::obj_animationEffect::objectIndex());
    for (char s : c.strokes) {
      if (s == 'h') g::soil_tilling(px(5), px(22));
      if (s == 'w') g::soil_watering(px(5), px(22));
      if (s == 'a') g::soil_destroy(px(5), px(22));
    }
    EXPECT_EQ(cell(3, 2).soil, c.soil);
    EXPECT_EQ(dust(rt), c.dust);
    EXPECT_EQ(tile(c.soil == S::Watered ? "Soil_Watered" : "Soil_Cultivated", 5, 22), c.soil == S::Untilled ? 0 : 1);
  }
}

TEST_F(FarmWorld, TheHoesDustStandsJustInFrontOfTheFertiliser) {
  g::soil_tilling(px(5), px(22));
  g::obj_animationEffect* fx = rt.first<g::obj_animationEffect>();
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->depth, rt.layer(rt.layer_get_id("Fertilizer"))->def.depth - 1);
  EXPECT_EQ(fx->x, px(5));
}

TEST_F(FarmWorld, TheAxeTakesTheCropFirstThenTheSoilAndItsFertiliser) {
  cell(3, 2) = {S::Watered, g::CropRecord{px(5), px(22), "Crop_long", 1, false}, "Fert_keep"};
  reenter();
  ASSERT_EQ(crops().size(), 1u);
  EXPECT_EQ(tile("Fertilizer", 5, 22), 2);

  g::soil_destroy(px(5), px(22));
  rt.runFrame();
  EXPECT_TRUE(crops().empty());
  EXPECT_FALSE(cell(3, 2).crop);
  EXPECT_EQ(cell(3, 2).soil, S::Watered) << "the soil stays for one more stroke";
  EXPECT_EQ(cell(3, 2).fertiliser, "Fert_keep");

  g::soil_destroy(px(5), px(22));
  EXPECT_EQ(cell(3, 2), g::SoilCell{});
  EXPECT_EQ(tile("Fertilizer", 5, 22), 0);
  EXPECT_EQ(tile("Soil_Watered", 5, 22), 0);
}

TEST_F(FarmWorld, FertiliserGoesOnlyOnEmptyWorkedSoil) {
  g::soil_fertilizing(px(5), px(22), "Fert_speed");
  EXPECT_TRUE(cell(3, 2).fertiliser.empty()) << "untilled";
  g::soil_tilling(px(5), px(22));
  g::soil_fertilizing(px(5), px(22), "Fert_speed");
  EXPECT_EQ(cell(3, 2).fertiliser, "Fert_speed");
  EXPECT_EQ(tile("Fertilizer", 5, 22), 1);
  g::soil_fertilizing(px(5), px(22), "Fert_keep");
  EXPECT_EQ(cell(3, 2).fertiliser, "Fert_speed") << "one fertiliser a cell";
}

TEST_F(FarmWorld, NoToolWorksOnALockedPlotOrOutsideEveryPlot) {
  const g::SoilPlot before = plot("soil_1");
  // soil_1 (24, 17, 5 x 5) is not in use in a new game.
  for (auto tool : {g::soil_tilling, g::soil_watering, g::soil_destroy}) tool(px(25), px(18));
  EXPECT_EQ(plot("soil_1"), before);
  EXPECT_EQ(tile("Soil_Cultivated", 25, 18), 0);
  EXPECT_EQ(dust(rt), 0);
  // Beside the plot, and in a room without plots.
  g::soil_tilling(px(1), px(22));
  g::soil_tilling(px(5), px(19));
  rt.room_goto(room("room_small"));
  rt.runFrame();
  g::soil_tilling(px(5), px(22));
  EXPECT_EQ(plot(), g::SoilPlot::fresh(15, 9));
  EXPECT_EQ(dust(rt), 0);
}

TEST_F(FarmWorld, ANewGameHasBothPlotsFreshAndOnlyTheFirstInUse) {
  EXPECT_EQ(plot("soil_0"), g::SoilPlot::fresh(15, 9));
  EXPECT_EQ(plot("soil_1"), g::SoilPlot::fresh(5, 5));
  EXPECT_EQ(g::productionGlobal.unlockedSoils, std::vector<std::string>{"soil_0"});
}

// One farm manager a run: a second one, or the earlier build's, goes at once and leaves the
// day's soil alone.
TEST_F(FarmWorld, ExtraFarmManagersRemoveThemselves) {
  cell(0, 0).soil = S::Watered;
  fw::log::LogCapture log;
  rt.create<g::obj_farming>(0, 0, "Instances");
  rt.create<g::obj_farming_old>(0, 0, "Instances");
  rt.runFrame();
  EXPECT_EQ(rt.count<g::obj_farming>(), 1);
  EXPECT_EQ(rt.count<g::obj_farming_old>(), 0);
  EXPECT_EQ(cell(0, 0).soil, S::Watered);
  EXPECT_EQ(log.count("obj_farming_old"), 1);
}

}  // namespace

namespace {

// A saved cell naming a crop or fertiliser the crop table does not have is not farmed soil.
TEST_F(FarmWorld, SavedCellsNamingUnknownRowsReadAsUntilled) {
  fw::Value crop = fw::Value::record();
  crop.rec().set("x", 40);
  crop.rec().set("y", 328);
  crop.rec().set("id", "Crop_gone");
  crop.rec().set("daysOld", 2);
  crop.rec().set("hasHarvested", 0);
  const fw::Value saved = fw::Value::array({fw::Value::array(
      {fw::Value::array({2, crop, -1}), fw::Value::array({3, -1, "Fert_gone"}), fw::Value::array({3, -1, "Fert_keep"})})});
  fw::log::LogCapture log;
  g::loadSoilPlot("soil_0", saved);
  EXPECT_EQ(cell(0, 0), g::SoilCell{});
  EXPECT_EQ(cell(0, 1), g::SoilCell{});
  EXPECT_EQ(cell(0, 2).fertiliser, "Fert_keep") << "the rest is kept as saved";
  EXPECT_EQ(log.count("crop Crop_gone is no row of Farming_Crops.csv"), 1);
  EXPECT_EQ(log.count("fertiliser Fert_gone is no row"), 1);
}

}  // namespace
