#pragma once
// The shop's floor and the saved layout record: the 13 x 4 grid of 16-pixel cells whose
// top-left corner is the room point (16, 112), the directions a piece can face, a piece's box
// in cells, and the reading and writing of the record the save keeps under
// "FurnitureData_beveragesShop":
//
//   { "furniture_0": {"id": "Furniture_0001", "x": 40, "y": 24, "grid_x": 2, "grid_y": 0, "dir": 0}, ... }
//
// "x", "y" are the piece's centre less (16, 112); "grid_x", "grid_y" the top-left cell of its
// box; "dir" 0, 90, 180 or 270 degrees counter-clockwise (0 right, 90 up, y downward).
//
// Every reader of the record (the shop rooms, the start-up comfort, the layout editor) takes
// its entries through readLayoutRecord(), which leaves out, with one debug line each naming
// the reader and the key: an entry that is not a record, an id the furniture table lacks, a
// place or cell that is no finite number, a direction off the four, a box that leaves the
// floor. A record of more than kMaxLayoutEntries entries is read up to that many. Nothing
// else is checked; the rest of the game relies on what is read here.
//
// This file uses the engine only (the fuzz target builds it alone): the furniture table is
// reached through the size lookup the caller hands in.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.hpp"

namespace fw::game {

inline constexpr int kShopFloorColumns = 13, kShopFloorRows = 4;
inline constexpr double kShopFloorX = 16, kShopFloorY = 112;  // room pixels of cell (0, 0)'s corner
inline constexpr int kShopCell = 16;
// More entries than the floor has cells can only come from a damaged file.
inline constexpr std::size_t kMaxLayoutEntries = 64;

// Quarter turns 0..3 of a direction in degrees (wrapped into 0..359 first).
int quarterTurns(double degrees);
// A direction turned by delta degrees and wrapped into 0..359 (270 + 90 = 0, 0 - 90 = 270).
int turnDirection(int degrees, int delta);

// A piece's box in cells: width x height at 0 and 180, swapped at 90 and 270.
struct CellBox {
  int w = 1, h = 1;
  friend bool operator==(const CellBox&, const CellBox&) = default;
};
CellBox turnedBox(int width, int height, int degrees);

// What the record's reader needs of a furniture row: its box at direction 0.
struct FurnitureSize {
  int width = 1, height = 1;
};
using FurnitureSizeLookup = std::function<std::optional<FurnitureSize>(std::string_view id)>;

struct LayoutEntry {
  std::string key;  // as the record had it
  std::string id;
  double x = 0, y = 0;
  int grid_x = 0, grid_y = 0;
  int dir = 0;
  CellBox box;  // turned
};

// The entries that every reader may use, in the record's order.
std::vector<LayoutEntry> readLayoutRecord(const Value& record, const FurnitureSizeLookup& sizes,
                                          std::string_view reader);

// A record of these entries keyed "furniture_0", "furniture_1", ... in the given order.
Value writeLayoutRecord(const std::vector<LayoutEntry>& entries);

}  // namespace fw::game
