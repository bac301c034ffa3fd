/*
 * Maps a point in the room to a plot cell and lets a stroke change it. The grids in
 * productionGlobal hold the farm's state, and the room's tile layers are only a picture of them.
 * Strokes share one path: find the cell, check its state, change the grid, then write tiles. That
 * order matters, since a soil shape is worked out from the grid as it stands. Fertiliser has a
 * layer of its own and no effect on soil shapes.
 */
#include "game/production/farming/soil_tools.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/audio/sfx.hpp"
#include "game/core/fx/obj_animationEffect.hpp"
#include "game/core/globals.hpp"
#include "game/production/farming/obj_crops.hpp"
#include "game/production/farming/soil_tiles.hpp"

namespace fw::game {

namespace {

// Rounds down rather than towards zero, so -0.5 falls in tile -1 and not in tile 0.
int tileOf(double px) { return static_cast<int>(std::floor(px / 16)); }

std::string currentRoom() {
  Runtime* r = Runtime::currentPtr();
  return r ? r->roomName() : std::string();
}

// Redraws the block around a changed cell.
void redraw(const SoilCellRef& c) {
  soil_update_tile(*c.grid, c.rect.left + c.column, c.rect.top + c.row, c.rect.top, c.rect.left);
}

}  // namespace

bool soilUnlocked(std::string_view plotKey) {
  const auto& u = productionGlobal.unlockedSoils;
  return std::find(u.begin(), u.end(), plotKey) != u.end();
}

// The grid and cell pointers in the result reach into productionGlobal.soilData, so a write
// through them changes the farm itself. They hold only until that grid's columns are resized or
// replaced.
std::optional<SoilCellRef> soilCellAt(std::string_view room, double x, double y, bool anyPlot) {
  // The conversion to int in tileOf is undefined for NaN and infinity, so they are turned away
  // first.
  if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
  const int column = tileOf(x), row = tileOf(y);
  const auto plots = productionGlobal.Soil.find(room);
  if (plots == productionGlobal.Soil.end()) return std::nullopt;
  for (const auto& [key, rect] : plots->second) {
    if (!rect.holds(column, row)) continue;
    // Plots of one room never overlap: this is the only plot to look at.
    if (!anyPlot && !soilUnlocked(key)) return std::nullopt;
    const auto grids = productionGlobal.soilData.find(room);
    if (grids == productionGlobal.soilData.end()) return std::nullopt;
    const auto grid = grids->second.find(key);
    if (grid == grids->second.end()) return std::nullopt;
    SoilPlot& g = grid->second;
    const int c = column - rect.left, r = row - rect.top;
    // The rectangle may be larger than the stored grid, so the grid is checked too: with left 10
    // and a grid 4 wide, room column 14 gives c = 4 and finds nothing.
    if (c >= g.width() || r >= static_cast<int>(g.columns[static_cast<std::size_t>(c)].size())) return std::nullopt;
    return SoilCellRef{key, rect, &g, &g.columns[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)], c, r};
  }
  return std::nullopt;
}

void soil_tilling(double x, double y) {
  const std::optional<SoilCellRef> c = soilCellAt(currentRoom(), x, y);
  if (!c || c->cell->soil != SoilState::Untilled) return;
  c->cell->soil = SoilState::Tilled;
  redraw(*c);
  // The dust kicks up just in front of the fertiliser tiles, under the crops and walkers.
  Runtime& r = rt();
  const int layer = r.layer_get_id(kLayerFertilizer);
  const double depth = layer >= 0 ? r.layer(layer)->def.depth - 1 : 0;
  const int dust = sprite_find("spr_player_effect_hoe");
  if (dust >= 0) animation_creat(dust, x, y, depth);
  play_sfx(sound_sfx_hoe);
}

// The neighbours keep their shapes, since tilled and watered both count as worked; the redraw
// moves this cell's own shape to the other sheet.
void soil_watering(double x, double y) {
  const std::optional<SoilCellRef> c = soilCellAt(currentRoom(), x, y);
  if (!c || c->cell->soil != SoilState::Tilled) return;
  c->cell->soil = SoilState::Watered;
  redraw(*c);
}

void soil_fertilizing(double x, double y, std::string_view fertiliserId) {
  const std::optional<SoilCellRef> c = soilCellAt(currentRoom(), x, y);
  if (!c || c->cell->soil == SoilState::Untilled || c->cell->crop || !c->cell->fertiliser.empty()) return;
  c->cell->fertiliser = std::string(fertiliserId);
  Runtime& r = rt();
  r.tilemap_set(r.layer_get_id(kLayerFertilizer), c->rect.left + c->column, c->rect.top + c->row,
                fertiliserTile(fertiliserId));
}

void soil_destroy(double x, double y) {
  const std::optional<SoilCellRef> c = soilCellAt(currentRoom(), x, y);
  if (!c) return;
  Runtime& r = rt();
  const int column = tileOf(x), row = tileOf(y);
  if (c->cell->crop) {
    // One thing a stroke: the crop goes, the soil and its fertiliser stay.
    c->cell->crop.reset();
    InstanceId standing;
    // The grid's crop and the crop standing in the room are separate, so the instance is looked up
    // by its tile. It is destroyed after the walk, not while each is still going through the
    // instances.
    r.each<obj_crops>([&](obj_crops& crop) {
      if (!standing && tileOf(crop.x) == column && tileOf(crop.y) == row) standing = crop.id();
    });
    if (standing) r.destroy(standing);
    return;
  }
  if (c->cell->soil == SoilState::Untilled) return;
  c->cell->soil = SoilState::Untilled;
  redraw(*c);
  if (!c->cell->fertiliser.empty()) {
    c->cell->fertiliser.clear();
    r.tilemap_set(r.layer_get_id(kLayerFertilizer), column, row, 0);
  }
}

void writeSoilTile(Runtime& rt, int tileColumn, int tileRow, SoilState state, int tile) {
  const int cultivated = rt.layer_get_id(kLayerCultivated), watered = rt.layer_get_id(kLayerWatered);
  const bool wet = state == SoilState::Watered;
  rt.tilemap_set(wet ? watered : cultivated, tileColumn, tileRow, tile);
  // Takes away the shape left by the cell's former state, such as the dry tile when a cell turns
  // watered.
  rt.tilemap_set(wet ? cultivated : watered, tileColumn, tileRow, 0);
}

void soil_update_tile(const SoilPlot& grid, int tileColumn, int tileRow, int top, int left) {
  Runtime* r = Runtime::currentPtr();
  if (!r) return;
  const int width = grid.width(), height = grid.height();
  for (int row = tileRow - 1; row <= tileRow + 1; ++row)
    for (int column = tileColumn - 1; column <= tileColumn + 1; ++column) {
      const int c = column - left, rr = row - top;
      // With left 10 and top 4, a change at room tile (10, 5) visits columns 9 to 11; column 9
      // gives c = -1 and is skipped, so tiles beside the plot stay untouched.
      if (c < 0 || rr < 0 || c >= width || rr >= height) continue;
      const SoilCell& cell = grid.columns[static_cast<std::size_t>(c)][static_cast<std::size_t>(rr)];
      writeSoilTile(*r, column, row, cell.soil, soil_get_tile(c, rr, grid));
    }
}

void soil_update_allTile(const SoilPlot& grid, int top, int left) {
  Runtime* r = Runtime::currentPtr();
  if (!r) return;
  for (int row = 0; row < grid.height(); ++row)
    for (int column = 0; column < grid.width(); ++column)
      writeSoilTile(*r, left + column, top + row,
                    grid.columns[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)].soil,
                    soil_get_tile(column, row, grid));
}

int fertiliserTile(std::string_view fertiliserId) {
  const Value v = LocalData_get_real(coreGlobal.Localdata_Farming_Crops, Value(std::string(fertiliserId)),
                                     Value("FertilizerTileIndex"));
  // Negative numbers and those above a million count as missing too, which keeps them out of the
  // conversion to int. A fraction is cut off: 12.7 gives 12.
  if (!v.isNumber() || v.real() < 0 || v.real() > 1e6) {
    log::debugf("Farming_Crops.csv: row {} has no FertilizerTileIndex; no fertiliser tile", fertiliserId);
    return 0;
  }
  return static_cast<int>(v.real());
}

}  // namespace fw::game
