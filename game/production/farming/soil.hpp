#pragma once
// Soil plots as the run holds them: a grid of typed cells per plot, addressed
// grid[column][row] from the plot's top-left cell. Changed in place; the grid is the only
// copy of its cells (a crop in the room finds its record through it).
//
// Scripts, dumps and the save see a plot as nested arrays: columns of cells, each cell
// [soil state, crop, fertiliser] with the state 1 untilled, 2 tilled, 3 watered; the crop
// -1 or {x, y, id, daysOld, hasHarvested (0 or 1)}; the fertiliser -1 or a row id of the
// crop table. Only here are the two converted.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.hpp"

namespace fw::game {

// Limits of a grid read from a save or a script: a plot of at most 256 cells a side, a crop
// standing within 1e6 pixels, row ids of at most 64 characters. A grid past them is
// refused; a cell past them is a fresh cell.
inline constexpr std::size_t kMaxSoilSide = 256;
inline constexpr double kMaxSoilPixel = 1e6;
inline constexpr std::size_t kMaxSoilId = 64;

enum class SoilState : std::uint8_t { Untilled = 1, Tilled = 2, Watered = 3 };

struct CropRecord {
  double x = 0, y = 0;  // pixel position: the centre of its cell
  std::string id;       // row of the crop table
  int daysOld = 0;      // whole days of growth
  bool hasHarvested = false;
  friend bool operator==(const CropRecord&, const CropRecord&) = default;
};

struct SoilCell {
  SoilState soil = SoilState::Untilled;
  std::optional<CropRecord> crop;
  std::string fertiliser;  // a row id of the crop table; empty for none
  friend bool operator==(const SoilCell&, const SoilCell&) = default;
};

struct SoilPlot {
  std::vector<std::vector<SoilCell>> columns;  // columns[column][row]

  // columns x rows fresh cells (untilled, no crop, no fertiliser).
  static SoilPlot fresh(int columns, int rows);
  int width() const { return static_cast<int>(columns.size()); }
  int height() const { return columns.empty() ? 0 : static_cast<int>(columns.front().size()); }
  friend bool operator==(const SoilPlot&, const SoilPlot&) = default;
};

// Room name -> plot key -> plot.
using SoilRooms = std::map<std::string, std::map<std::string, SoilPlot>, std::less<>>;

Value cellToValue(const SoilCell& cell);
Value plotToValue(const SoilPlot& plot);
// A cell in the nested-array form; a malformed one is a fresh cell, with a debug line that
// names the plot and the cell.
SoilCell cellFromValue(const Value& v, std::string_view plot, int column, int row);
// A grid of columns x rows cells taken cell for cell from the saved grid: what it lacks is
// fresh, what lies outside is dropped (one debug line). Nothing when `v` is not an array.
std::optional<SoilPlot> plotFromValue(const Value& v, std::string_view plot, int columns, int rows);
// The same at the grid's own width and height (the first column's length).
std::optional<SoilPlot> plotFromValue(const Value& v, std::string_view plot);

Value soilRoomsToValue(const SoilRooms& rooms);
// A record of rooms, each a record of plots; nothing when it is not.
std::optional<SoilRooms> soilRoomsFromValue(const Value& v);

}  // namespace fw::game
