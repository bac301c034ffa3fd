/*
 * Keeps the farm's soil grids in productionGlobal.soilData through a run and shows them in the
 * room. Creation lays out a fresh grid for each plot in the table, then reads the save over them.
 * From then on the grids are the lasting state: the day end ages crops and dries cells in them,
 * and a later room start turns them into tiles and crop instances. Loading and fitting both end in
 * the row check, which resets cells naming unknown rows.
 */
#include "game/production/farming/obj_farming.hpp"

#include "engine/core/log.hpp"
#include "engine/input/devices.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/game/random_streams.hpp"
#include "game/core/globals.hpp"
#include "game/core/persistence/save_file.hpp"
#include "game/core/persistence/saved_values.hpp"
#include "game/production/farming/obj_crops.hpp"
#include "game/production/farming/soil_tiles.hpp"
#include "game/production/farming/soil_tools.hpp"

namespace fw::game {

namespace {

// Crops and fertilisers are rows of the same table, so both are looked up here; a result of 0
// counts as not found.
bool cropRow(std::string_view id) {
  return LocalData_find_id(coreGlobal.Localdata_Farming_Crops, Value(std::string(id))) > 0;
}

// A cell naming a row the crop table does not have is not farmed soil at all.
void checkRows(SoilPlot& plot, std::string_view key) {
  if (!coreGlobal.Localdata_Farming_Crops) return;  // without the table nothing can be judged
  for (std::size_t c = 0; c < plot.columns.size(); ++c)
    for (std::size_t r = 0; r < plot.columns[c].size(); ++r) {
      SoilCell& cell = plot.columns[c][r];
      const char* bad = cell.crop && !cropRow(cell.crop->id)                    ? "crop"
                        : !cell.fertiliser.empty() && !cropRow(cell.fertiliser) ? "fertiliser"
                                                                                : nullptr;
      if (!bad) continue;
      log::debugf("soil plot {}: cell ({}, {}): {} {} is no row of Farming_Crops.csv; an untilled cell instead", key, c,
                  r, bad, std::string_view(bad)[0] == 'c' ? cell.crop->id : cell.fertiliser);
      // Resets the whole cell, so a known crop on an unknown fertiliser goes too. The log line
      // above needs the old id and has to come first.
      cell = SoilCell{};
    }
}

}  // namespace

void loadSoilPlot(const std::string& key, const Value& saved) {
  const SoilPlotRect rect = farmPlots()["room_resort"][key];
  std::optional<SoilPlot> plot;
  if (saved.isArray() && !saved.arr().empty()) plot = plotFromValue(saved, key, rect.width, rect.height);
  SoilPlot& into = productionGlobal.soilData["room_resort"][key];
  into = plot ? std::move(*plot) : SoilPlot::fresh(rect.width, rect.height);
  // Has to run before the comparison below, so that cells reset here also count as mended.
  checkRows(into, key);
  // A grid that comes back other than it was saved was mended (cells replaced, fitted to the
  // plot): the next save would lose the original, so the save keeps its file aside first.
  if (coreGlobal.Save && saved.isArray() && !saved.arr().empty() && !plotToValue(into).deepEquals(saved))
    coreGlobal.Save->markMended(key);
}

// Looks up with find because operator[] would add an empty plot to the data. loadSoilPlot reads
// the empty array as a fresh plot.
Value savedSoilPlot(const std::string& key) {
  const auto room = productionGlobal.soilData.find("room_resort");
  if (room == productionGlobal.soilData.end()) return Value::array();
  const auto plot = room->second.find(key);
  return plot == room->second.end() ? Value::array() : plotToValue(plot->second);
}

void fitSoilToPlots(SoilRooms& rooms) {
  const SoilTable table = farmPlots();
  for (auto& [room, plots] : rooms) {
    const auto known = table.find(room);
    for (auto& [key, plot] : plots) {
      if (known != table.end()) {
        const auto rect = known->second.find(key);
        // width() and height() read the column count and the first column alone: 15 columns whose
        // third holds 7 cells instead of 9 pass both, and any_of catches them.
        if (rect != known->second.end() &&
            (plot.width() != rect->second.width || plot.height() != rect->second.height ||
             std::any_of(plot.columns.begin(), plot.columns.end(),
                         [&](const auto& col) { return static_cast<int>(col.size()) != rect->second.height; }))) {
          log::debugf("soil plot {}: a {} x {} grid for a {} x {} plot; copied into a plot-sized one", key,
                      plot.width(), plot.height(), rect->second.width, rect->second.height);
          // Keeps cells from the top-left corner and pads or cuts the rest. The dereference holds
          // while the plot's sides lie within 0 to kMaxSoilSide.
          plot = *plotFromValue(plotToValue(plot), key, rect->second.width, rect->second.height);
        }
      }
      checkRows(plot, key);
    }
  }
}

void obj_farming::create() {
  // One farm manager a run: a second would read the save over the day's work.
  if (runtime().count<obj_farming>() > 1) {
    duplicate_ = true;
    instance_destroy();
    return;
  }
  productionGlobal.Soil = farmPlots();
  productionGlobal.soilData.clear();
  for (const auto& [room, plots] : productionGlobal.Soil)
    for (const auto& [key, rect] : plots) productionGlobal.soilData[room][key] = SoilPlot::fresh(rect.width, rect.height);
  productionGlobal.unlockedSoils = {"soil_0"};
  // Must follow the fresh grids and the default unlock, which would otherwise overwrite what it
  // reads.
  if (coreGlobal.Save) readSavedValues(*coreGlobal.Save, SaveReader::Farming);  // the plots, the plots in use
  wateredDegradationRatio = 90;
  cultivatedDegradationRatio = 5;
}

void obj_farming::step() {
  if (!coreGlobal.Shortcut) return;
  input::Devices* dev = input::Devices::currentPtr();
  if (!dev || !dev->keyboard().pressed(input::vk::letter('G'))) return;
  // Only the crops on show grow: the records keep their age.
  runtime().each<obj_crops>([](obj_crops& crop) {
    crop.daysOld = crop.daysOld + 1;
    crop.crop_get_growthStage();
  });
}

void obj_farming::roomStart() { drawFarmRoom(); }

void drawFarmRoom() {
  Runtime& r = rt();
  const auto plots = productionGlobal.Soil.find(r.roomName());
  const auto grids = productionGlobal.soilData.find(r.roomName());
  if (plots == productionGlobal.Soil.end() || grids == productionGlobal.soilData.end()) return;
  const int fertilizer = r.layer_get_id(kLayerFertilizer);
  for (const auto& [key, rect] : plots->second) {
    if (!soilUnlocked(key)) continue;  // a plot not in use shows the room as it was made
    const auto g = grids->second.find(key);
    if (g == grids->second.end()) continue;
    const SoilPlot& grid = g->second;
    for (int row = 0; row < grid.height(); ++row)
      for (int column = 0; column < grid.width(); ++column) {
        // height() is the first column's length, so a shorter column has to be caught before it is
        // indexed.
        if (row >= static_cast<int>(grid.columns[static_cast<std::size_t>(column)].size())) continue;
        const SoilCell& cell = grid.columns[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
        const int tc = rect.left + column, tr = rect.top + row;
        // The shape depends on the cell's place in the grid, the target on its place in the room:
        // with rect.left 10, column 3 is written at tile column 13.
        writeSoilTile(r, tc, tr, cell.soil, soil_get_tile(column, row, grid));
        if (!cell.fertiliser.empty()) r.tilemap_set(fertilizer, tc, tr, fertiliserTile(cell.fertiliser));
        if (cell.crop) createCropFromRecord(*cell.crop, key);
      }
  }
}

void farming_datEnd() {
  Runtime* r = Runtime::currentPtr();
  obj_farming* farm = r ? r->first<obj_farming>() : nullptr;
  if (!farm) return;
  // Watered cells and tilled cells without a crop take one draw apiece, so changing the loop order
  // or the number of draws shifts the results of later cells.
  Random& dice = rng(Stream::Production);
  for (auto& [room, plots] : productionGlobal.soilData)
    for (auto& [key, grid] : plots) {
      if (!soilUnlocked(key)) continue;
      for (auto& column : grid.columns)
        for (SoilCell& cell : column) {
          if (cell.soil == SoilState::Watered) {
            // Growth comes before drying, so the crop gets its day even when its cell dries in the
            // same pass.
            if (cell.crop) ++cell.crop->daysOld;
            const double keep =
                fertiliserType(cell.fertiliser) == "retaining" ? fertiliserValue(cell.fertiliser) : 0;
            // At a ratio of 90, a retaining value of 40 gives a limit of 50: draws 0 to 49 dry the
            // cell, 50 to 99 keep it wet.
            if (static_cast<double>(dice.irandom(99)) < farm->wateredDegradationRatio - keep)
              cell.soil = SoilState::Tilled;  // dried; the fertiliser stays
          } else if (cell.soil == SoilState::Tilled && !cell.crop) {
            if (static_cast<double>(dice.irandom(99)) < farm->cultivatedDegradationRatio) {
              cell.soil = SoilState::Untilled;
              // Untilled soil must carry no fertiliser: parsedCell refuses such a cell when the
              // grid is read back.
              cell.fertiliser.clear();
            }
          }
        }
    }
}

}  // namespace fw::game
