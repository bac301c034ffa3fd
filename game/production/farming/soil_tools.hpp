#pragma once
// The farm's tools on the soil and the drawing of the soil layers.
//
// Every stroke (and planting) first finds its cell: the tile under (x, y) in the current
// room, the plot of that room whose rectangle holds it, and only an unlocked plot. A stroke
// that finds none, or a cell in the wrong state, changes nothing and shows nothing.
//
//   soil_tilling      untilled -> tilled; the hoe's dust and sound
//   soil_watering     tilled -> watered
//   soil_destroy      the crop first; else worked -> untilled, and its fertiliser goes
//   soil_fertilizing  lays a fertiliser on a worked cell without crop or fertiliser
//
// A stroke redraws only the 3 x 3 block around its cell; room start redraws whole plots.
#include <optional>
#include <string>
#include <string_view>

#include "game/production/farming/soil.hpp"
#include "game/production/production_globals.hpp"

namespace fw {
class Runtime;
}

namespace fw::game {

// The layers a farm room draws its soil on.
inline constexpr std::string_view kLayerCultivated = "Soil_Cultivated";
inline constexpr std::string_view kLayerWatered = "Soil_Watered";
inline constexpr std::string_view kLayerFertilizer = "Fertilizer";
// The hoe's stroke in the sound manifest.
inline constexpr std::string_view sound_sfx_hoe = "sfx_hoe";

struct SoilCellRef {
  std::string plotKey;
  SoilPlotRect rect;
  SoilPlot* grid = nullptr;
  SoilCell* cell = nullptr;
  int column = 0, row = 0;  // in the plot
};

// The cell under (x, y) in room `room`; nothing outside every plot, on a locked plot
// (unless `anyPlot`), or where the plot has no grid.
std::optional<SoilCellRef> soilCellAt(std::string_view room, double x, double y, bool anyPlot = false);
bool soilUnlocked(std::string_view plotKey);

void soil_tilling(double x, double y);
void soil_watering(double x, double y);
void soil_destroy(double x, double y);
void soil_fertilizing(double x, double y, std::string_view fertiliserId);

// Writes one cell's shape: a watered cell on "Soil_Watered", any other on
// "Soil_Cultivated", 0 on the other layer. Room tile (tileColumn, tileRow).
void writeSoilTile(Runtime& rt, int tileColumn, int tileRow, SoilState state, int tile);
// Redraws the 3 x 3 block of plot cells around room tile (tileColumn, tileRow) of the plot
// whose grid and top-left tile are given.
void soil_update_tile(const SoilPlot& grid, int tileColumn, int tileRow, int top, int left);
// Redraws a whole plot, rows outer (an earlier form of the room start's redraw, kept and
// called by nothing).
void soil_update_allTile(const SoilPlot& grid, int top, int left);

// The fertiliser's tile number on "Fertilizer" ("FertilizerTileIndex" of its row); 0 with a
// debug line when the row has none.
int fertiliserTile(std::string_view fertiliserId);

}  // namespace fw::game
