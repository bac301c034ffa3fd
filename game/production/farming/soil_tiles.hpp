#pragma once
// The soil autotile: which of the 41 soil shapes a cell of a plot shows, from whether its
// eight neighbours are worked.
//
// A cell is "on" when it lies inside its plot's grid and is tilled or watered. Cells
// outside the grid are off, also where another plot lies right beside it, so two plots
// never join their rims.
//
//   worked cell     1..26 from N, W, E, S; NW and NE only where N and that side are on
//                   (a worked cell's bottom corners have no shapes of their own)
//   untilled cell   27..41, the rim it shows towards worked neighbours; 0 for none
//
// Shapes 1..41 are the same on the dry and the watered sheet: a watered cell draws its
// shape on "Soil_Watered", any other cell on "Soil_Cultivated" (so an untilled cell's rim
// is always dry soil), and the other layer gets 0 at that cell.
#include <cstdint>

#include "game/production/farming/soil.hpp"

namespace fw::game {

// The neighbourhood of one cell as nine bits: bit 0 the cell itself, then NW, N, NE, W,
// E, SW, S, SE.
enum Neighbour : std::uint16_t {
  kSelf = 1 << 0, kNW = 1 << 1, kN = 1 << 2, kNE = 1 << 3, kW = 1 << 4,
  kE = 1 << 5, kSW = 1 << 6, kS = 1 << 7, kSE = 1 << 8,
};

// The cell's neighbourhood in its grid.
std::uint16_t soilPattern(int column, int row, const SoilPlot& grid);
// The shape for a neighbourhood (0..41).
int soilTileFor(std::uint16_t pattern);
// soil_get_tile: the shape of cell (column, row) of the grid.
int soil_get_tile(int column, int row, const SoilPlot& grid);

// Earlier forms of the picker, kept beside the one in use and called by nothing: each
// gives soilTileFor's shape for every neighbourhood. The first two walk the worked cell's
// shapes as one flat list of exact patterns, the third nests its tests by the sides.
int soil_get_tile_flat(std::uint16_t pattern);
int soil_get_tile_flatByCorner(std::uint16_t pattern);
int soil_get_tile_nested(std::uint16_t pattern);

}  // namespace fw::game
