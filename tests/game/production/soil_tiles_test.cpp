// The soil autotile picks one of 41 shapes from a cell's neighbours, and the farm's layers
// follow the cells through every tool stroke.
#include <gtest/gtest.h>

#include "game/production/farming/soil_tiles.hpp"
#include "tests/game/production/farm_fixture.hpp"

namespace {

namespace g = fw::game;
using ftest::FarmWorld;

// A grid from rows of characters: '#' worked, anything else untilled.
g::SoilPlot gridOf(const std::vector<std::string>& rows) {
  g::SoilPlot p = g::SoilPlot::fresh(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size(); ++c)
      if (rows[r][c] == '#') p.columns[c][r].soil = g::SoilState::Tilled;
  return p;
}

TEST(SoilAutotile, ShapesFollowTheNeighbours) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    int column, row, tile;
  } const cases[] = {
      {"a lone worked cell", {"...", ".#.", "..."}, 1, 1, 1},
      {"beside a lone cell no rim matches", {"...", ".#.", "..."}, 0, 1, 0},
      {"below a lone cell no rim matches", {"...", ".#.", "..."}, 1, 2, 0},
      {"a ring round an untilled centre", {"###", "#.#", "###"}, 1, 1, 41},
      {"the ring without its SE cell", {"###", "#.#", "##."}, 1, 1, 37},
      {"the ring without its SW cell", {"###", "#.#", ".##"}, 1, 1, 38},
      {"NW, N and W worked", {"##.", "#..", "..."}, 1, 1, 27},
      {"NW, N, NE, W and E worked: the longer rim wins", {"###", "#.#", "..."}, 1, 1, 33},
      {"four sides without the top corners", {".#.", "###", ".#."}, 1, 1, 16},
      {"four sides and both bottom corners, no top ones", {".#.", "###", "###"}, 1, 1, 16},
      {"all eight worked", {"###", "###", "###"}, 1, 1, 13},
      {"N and E with NE", {".##", ".##", "..."}, 1, 1, 19},
      {"NE counts only with N and E worked", {"..#", ".##", "..."}, 1, 1, 2},
      {"a cell on the grid's edge has no neighbours beyond it", {"##", "##"}, 0, 0, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(g::soil_get_tile(c.column, c.row, gridOf(c.rows)), c.tile);
  }
}

// The earlier pickers are kept only if they agree with the one in use everywhere.
TEST(SoilAutotile, TheEarlierPickersAgreeOnEveryNeighbourhood) {
  for (std::uint16_t p = 0; p < 512; ++p) {
    const int tile = g::soilTileFor(p);
    EXPECT_GE(tile, 0);
    EXPECT_LE(tile, 41);
    EXPECT_EQ(g::soil_get_tile_flat(p), tile) << p;
    EXPECT_EQ(g::soil_get_tile_flatByCorner(p), tile) << p;
    EXPECT_EQ(g::soil_get_tile_nested(p), tile) << p;
  }
}

TEST_F(FarmWorld, AStrokeRedrawsItsBlockOnTheRightLayer) {
  lay({"##", "##"});
  reenter();
  EXPECT_EQ(tile("Soil_Cultivated", 2, 20), 8);  // E and S worked
  EXPECT_EQ(tile("Soil_Cultivated", 3, 21), 25);  // N, W and NW worked
  // Watering keeps the shape and moves it to the watered layer.
  g::soil_watering(ftest::px(3), ftest::px(21));
  EXPECT_EQ(tile("Soil_Watered", 3, 21), 25);
  EXPECT_EQ(tile("Soil_Cultivated", 3, 21), 0);
  EXPECT_EQ(tile("Soil_Cultivated", 2, 20), 8) << "a watered cell joins its tilled neighbours";
  // A new cell beside them changes its neighbours' shapes within its block.
  g::soil_tilling(ftest::px(4), ftest::px(20));
  EXPECT_EQ(tile("Soil_Cultivated", 4, 20), 3);  // only W worked
  EXPECT_EQ(tile("Soil_Cultivated", 3, 20), g::soil_get_tile(1, 0, plot()));
  EXPECT_EQ(tile("Soil_Watered", 3, 21), g::soil_get_tile(1, 1, plot()));
}

// Plots never join: the cells beyond a plot's edge are off even where another plot lies.
TEST_F(FarmWorld, APlotsEdgeIgnoresANeighbouringPlot) {
  g::productionGlobal.Soil["room_resort"]["soil_side"] = {0, 20, 2, 2};
  g::productionGlobal.soilData["room_resort"]["soil_side"] = g::SoilPlot::fresh(2, 2);
  g::productionGlobal.unlockedSoils.push_back("soil_side");
  lay({"##", "##"}, "soil_side");
  lay({"#"});
  reenter();
  EXPECT_EQ(tile("Soil_Cultivated", 2, 20), 1) << "alone in its own plot";
  EXPECT_EQ(tile("Soil_Cultivated", 1, 20), 10);  // W and S within its plot
}

}  // namespace
