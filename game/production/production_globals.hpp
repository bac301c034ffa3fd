#pragma once
// The production module's run state, cleared for every new run (resetGlobals) and built
// again by its controllers: the farm manager builds the plot table and the soil, the
// processing manager the timer maps and the grinding queue.
#include <map>
#include <string>
#include <vector>

#include "engine/vars/registry.hpp"
#include "game/production/farming/soil.hpp"
#include "game/production/processing/processing_timers.hpp"

namespace fw::game {

// A plot's place in its room, in 16-pixel tiles: left and top are the room tile column and
// row of its top-left cell.
struct SoilPlotRect {
  int left = 0, top = 0, width = 0, height = 0;
  bool holds(int column, int row) const {
    return column >= left && column < left + width && row >= top && row < top + height;
  }
};
// Room name -> plot key -> rectangle.
using SoilTable = std::map<std::string, std::map<std::string, SoilPlotRect>, std::less<>>;

struct ProductionGlobals {
  SoilTable Soil;                          // the farm's plots (fixed, built by obj_farming)
  SoilRooms soilData;                      // room name -> plot key -> cells (soil.hpp)
  std::vector<std::string> unlockedSoils;  // plot keys in use

  TimerMaps processingTimer_all;           // processing_timers.hpp
  TodayMaps processingTimer_today;
  std::vector<GrindingEntry> grinding;     // the grinding queue, head first

  void bind(VarRegistry& r);
};

extern ProductionGlobals productionGlobal;

// The farm's plot table: "room_resort" holds "soil_0" (2, 20, 15 x 9) and "soil_1"
// (24, 17, 5 x 5).
SoilTable farmPlots();

}  // namespace fw::game
