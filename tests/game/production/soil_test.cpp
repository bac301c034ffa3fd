// Soil plots are typed cells in C++ and nested arrays to the save and scripts: a plot goes
// through its saved form unchanged, a malformed cell becomes a fresh one without costing
// the rest of the farm, and a saved grid of another size is fitted to the plot.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/vars/registry.hpp"
#include "game/core/globals.hpp"
#include "game/core/module.hpp"
#include "game/modules.hpp"
#include "game/production/farming/obj_farming.hpp"
#include "game/production/production_globals.hpp"
#include "game/production/farming/soil.hpp"

namespace g = fw::game;
using fw::Value;

namespace {

Value crop(const char* id, int days, int harvested) {
  Value c = Value::record();
  c.rec().set("x", 40);
  c.rec().set("y", 328);
  c.rec().set("id", id);
  c.rec().set("daysOld", days);
  c.rec().set("hasHarvested", harvested);
  return c;
}

// A 3 x 2 plot: untilled, tilled with a fertiliser, watered with a crop, and fresh cells.
Value workedGrid() {
  return Value::array({
      Value::array({Value::array({1, -1, -1}), Value::array({2, -1, "Farming_Crops_0100"})}),
      Value::array({Value::array({3, crop("Farming_Crops_0012", 4, 1), -1}), Value::array({1, -1, -1})}),
      Value::array({Value::array({2, crop("Farming_Crops_0003", 0, 0), "Farming_Crops_0101"}),
                    Value::array({3, -1, -1})}),
  });
}

TEST(SoilPlot, TheSavedFormGoesThroughTheTypedCellsUnchanged) {
  const Value grid = workedGrid();
  const std::optional<g::SoilPlot> plot = g::plotFromValue(grid, "soil_test");
  ASSERT_TRUE(plot);
  ASSERT_EQ(plot->width(), 3);
  ASSERT_EQ(plot->height(), 2);
  const g::SoilCell& watered = plot->columns[1][0];
  EXPECT_EQ(watered.soil, g::SoilState::Watered);
  ASSERT_TRUE(watered.crop);
  EXPECT_EQ(watered.crop->id, "Farming_Crops_0012");
  EXPECT_EQ(watered.crop->daysOld, 4);
  EXPECT_TRUE(watered.crop->hasHarvested);
  EXPECT_EQ(plot->columns[0][1].fertiliser, "Farming_Crops_0100");
  EXPECT_TRUE(g::plotToValue(*plot).deepEquals(grid)) << g::plotToValue(*plot).debugString();
}

TEST(SoilPlot, MalformedCellsAreFreshAndTheRestIsKept) {
  const Value bad[] = {
      Value("x"),                                            // not a cell
      Value::array({4, -1, -1}),                             // no such soil state
      Value::array({2.5, -1, -1}),                           // not a whole state
      Value::array({1, crop("Farming_Crops_0012", 1, 0), -1}),  // a crop on untilled soil
      Value::array({2, Value::record(), -1}),                // a crop record without its fields
      Value::array({2, crop("Farming_Crops_0012", -1, 0), -1}),  // a negative age
      Value::array({2, -1, 7}),                              // a fertiliser that is not a row id
      Value::array({2, -1}),                                 // two elements
  };
  for (const Value& cell : bad) {
    SCOPED_TRACE(cell.debugString());
    Value grid = workedGrid();
    grid.arr()[2].arr()[1] = cell;
    fw::log::LogCapture log;
    const std::optional<g::SoilPlot> plot = g::plotFromValue(grid, "soil_test");
    ASSERT_TRUE(plot);
    EXPECT_EQ(plot->columns[2][1], g::SoilCell{});
    EXPECT_EQ(plot->columns[1][0].soil, g::SoilState::Watered) << "the other cells are kept";
    EXPECT_EQ(log.count("soil plot soil_test: cell (2, 1)"), 1);
  }
  EXPECT_FALSE(g::plotFromValue(Value(3), "soil_test"));
}

class FarmRows : public ::testing::Test {
 protected:
  void SetUp() override { g::installGameModules(); }
  void TearDown() override {
    g::resetGlobals();
    g::installModules({});
  }
};

// The farm reads each plot at its own size: a short saved grid is filled with fresh cells,
// a longer one is cut, an empty one is a fresh plot.
TEST_F(FarmRows, ASavedPlotIsFittedToThePlotsSize) {
  struct Case {
    const char* name;
    Value saved;
    int tilledCells;  // of the plot as loaded
  } const cases[] = {
      {"never saved", Value::array(), 0},
      {"one worked column", Value::array({Value::array({Value::array({2, -1, -1}), Value::array({2, -1, -1})})}), 2},
      {"too wide and too long",
       Value::arrayOf(fw::Array(20, Value::arrayOf(fw::Array(12, Value::array({2, -1, -1}))))), 15 * 9},
      {"not an array", Value("soil"), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fw::log::LogCapture log;
    g::loadSoilPlot("soil_0", c.saved);
    const g::SoilPlot& plot = g::productionGlobal.soilData.at("room_resort").at("soil_0");
    EXPECT_EQ(plot.width(), 15);
    EXPECT_EQ(plot.height(), 9);
    int tilled = 0;
    for (const auto& column : plot.columns) {
      EXPECT_EQ(column.size(), 9u);
      for (const g::SoilCell& cell : column) tilled += cell.soil == g::SoilState::Tilled;
    }
    EXPECT_EQ(tilled, c.tilledCells);
    const Value back = g::savedSoilPlot("soil_0");
    ASSERT_EQ(back.arr().size(), 15u);
    EXPECT_EQ(back.arr()[0].arr().size(), 9u);
  }
}

TEST_F(FarmRows, ScriptsSeeTheSoilAsNestedArraysAndCannotSetOtherShapes) {
  g::registerGlobals();
  fw::VarRegistry& r = g::globalRegistry();
  g::loadSoilPlot("soil_1", Value::array());
  const Value seen = r.get("soilData");
  ASSERT_TRUE(seen.get("room_resort").get("soil_1").isArray());
  EXPECT_TRUE(seen.get("room_resort").get("soil_1").at(4).at(4).deepEquals(Value::array({1, -1, -1})));

  Value next = Value::record();
  Value plots = Value::record();
  plots.rec().set("soil_1", workedGrid());
  next.rec().set("room_resort", plots);
  ASSERT_TRUE(r.set("soilData", next));
  // A grid set for a plot of the farm is fitted to the plot: 3 x 2 cells into the 5 x 5 plot.
  const g::SoilPlot& set = g::productionGlobal.soilData.at("room_resort").at("soil_1");
  EXPECT_EQ(set.width(), 5);
  EXPECT_EQ(set.height(), 5);
  EXPECT_EQ(set.columns[1][0].crop->daysOld, 4);
  EXPECT_EQ(set.columns[4][4], g::SoilCell{});
  for (const Value& refused : {Value(1), Value::array(), [] {
         Value v = Value::record();
         v.rec().set("room_resort", 3);
         return v;
       }()})
    EXPECT_FALSE(r.set("soilData", refused)) << refused.debugString();
  EXPECT_EQ(g::productionGlobal.soilData.at("room_resort").at("soil_1").columns[1][0].crop->daysOld, 4)
      << "unchanged by the refusals";
}

}  // namespace
