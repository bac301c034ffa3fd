#pragma once
// obj_farming: the farm manager, one for the run (placed in room_parent; a second one
// removes itself). Its create builds the plot table and the soil from the save: room
// "room_resort" holds the plots "soil_0" (15 x 9 cells) and "soil_1" (5 x 5); an empty
// saved array gives a fresh plot. The plots go back to the day-end save cell for cell.
//
//   create       plot table, soil grids, the plots in use, the two day-end percentages
//   room start   a farm room's unlocked plots drawn cell by cell (rows outer): the soil
//                shapes, the fertiliser tiles and a crop for every crop record
//   step         developer key G (with Shortcut): every crop of the room a day older; the
//                records in the soil stay as they are
//   farming_datEnd  the day's growth and drying (below)
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "game/production/production_globals.hpp"

namespace fw::game {

class obj_farming : public Instance {
  FW_OBJECT(obj_farming, Instance)
 public:
  obj_farming() { persistent = true; }
  FW_FIELD(double, wateredDegradationRatio, 90);    // per cent: a watered cell dries overnight
  FW_FIELD(double, cultivatedDegradationRatio, 5);  // per cent: a tilled empty cell falls back
  void create() override;
  void step() override;
  void roomStart() override;

 private:
  bool duplicate_ = false;
};

// The farming day end, over every unlocked plot, columns outer: a crop on a watered cell
// ages a day; a watered cell dries (r < 90 - a retaining fertiliser's value, r drawn from
// 0..99 on the production stream); else a tilled cell without a crop decays to untilled
// (r < 5) and loses its fertiliser. Only the grids change; tiles and crops follow at the
// next room start. Nothing without a farm manager.
void farming_datEnd();

// Draws the current room's unlocked plots and makes their crops (the room start's work).
void drawFarmRoom();

// A saved plot ("soil_0" or "soil_1") into the resort's soil data at the plot's size; an
// empty or malformed one is a fresh plot, malformed cells are fresh cells.
void loadSoilPlot(const std::string& key, const Value& saved);
// The resort's plot of that key in the saved form; an empty array when it has none.
Value savedSoilPlot(const std::string& key);
// Fits every grid of a known plot to its plot's size and turns cells naming a crop or
// fertiliser that is no row of the crop table into untilled cells (a debug line each).
void fitSoilToPlots(SoilRooms& rooms);

}  // namespace fw::game
