#pragma once
// The shop floor while its layout is being edited: the pieces standing on it, the two maps
// kept from them, and the rules by which a piece may be put down or lifted. The layout
// editor keeps one ShopFloor and mirrors its pieces as instances; nothing here draws.
//
//   layout_map   13 x 4 codes: 0 free; 2 chair slot (a cell of a table's shape with its
//                chairs that is not desk and holds no chair); 3 taken (desk, a chair, an
//                other piece). 1 never stands in the map: drawing uses it for a ghost's
//                passing cell.
//   chair_map    13 x 4: no slot, or a slot {facing, table, chair}: the seat's facing plus
//                its table's quarter turns, not reduced (0..6, compared modulo 4), the table
//                that made it, the chair standing on it (kNoPiece when free)
//   comfortValue the sum of "Comfort_Value" over the pieces on the floor, not clamped
//
// Call flow:
//   load(record)          every entry of the saved record made a piece; tables and other
//                         pieces initialised and stamped first, then chairs (which find the
//                         slots the tables made)
//   makePiece / check     a candidate at a cell and direction, and the placement check that
//                         marks each covered cell 1 (passes) or 0 (fails)
//   place(piece)          initialises (a table writes its slots, a chair registers on the
//                         slots it covers, comfort added) and stamps
//   lift(key)             takes a piece off; a table takes its chairs with it. Answers the
//                         removed pieces so that the caller returns them to stock.
//   write()               the record again, keys renumbered from "furniture_0" in the order
//                         the pieces were put down, and the comfort clamped to 0..max
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/grid.hpp"
#include "engine/core/value.hpp"
#include "game/shop/layout/furniture_rows.hpp"
#include "game/shop/layout/furniture_shape.hpp"
#include "game/shop/layout/layout_record.hpp"

namespace fw::game {

enum LayoutCode : int { kCellFree = 0, kCellPasses = 1, kCellSlot = 2, kCellTaken = 3 };

using PieceKey = int;  // a piece's number on this floor, in the order it was put down
inline constexpr PieceKey kNoPiece = -1;

struct ChairSlot {
  int facing = 0;  // quarter turns, not reduced
  PieceKey table = kNoPiece;
  PieceKey chair = kNoPiece;
};

struct FloorPiece {
  PieceKey key = kNoPiece;
  FurnitureRow row;
  int dir = 0;                 // degrees: 0, 90, 180, 270
  int grid_x = 0, grid_y = 0;  // top-left cell of the box
  double x = 0, y = 0;         // centre, from the floor's corner (16, 112)
  CellBox box;                 // turned
  CellMarks furnitureBlocks;       // covered cells (a table: with its chair slots)
  CellMarks furnitureBlocks_desk;  // a table's desk cells
};

// A piece whose box starts at (grid_x, grid_y), centred on its box; its covered cells
// worked out from its shapes.
FloorPiece makePiece(const FurnitureRow& row, int dir, int grid_x, int grid_y);

class ShopFloor {
 public:
  ShopFloor();

  void load(const Value& record);
  // The placement check; writes each covered cell's mark into the candidate.
  bool check(FloorPiece& candidate) const;
  PieceKey place(FloorPiece piece);
  std::vector<FloorPiece> lift(PieceKey key);
  // The record of the pieces now on the floor; `comfort` gets clamp(comfortValue, 0, max).
  Value write(double comfortMax, double& comfort) const;

  int code(int c, int r) const { return layout_map.get(c, r, kCellTaken); }
  const std::optional<ChairSlot>& slot(int c, int r) const;
  const FloorPiece* piece(PieceKey key) const;
  const std::vector<FloorPiece>& pieces() const { return pieces_; }
  double comfortValue() const { return comfortValue_; }
  // The fill of the editor's comfort bar, clamp(comfortValue / max, 0, 1).
  double comfortValueScale(double comfortMax) const;

  // Stamps a piece's covered cells into layout_map (the editor's
  // layout_beveragesShop_update): a table its slots 2 then its desk 3, others 3.
  void layout_beveragesShop_update(const FloorPiece& p);

 private:
  void init(const FloorPiece& p);

  Grid<int> layout_map;
  Grid<std::optional<ChairSlot>> chair_map;
  std::vector<FloorPiece> pieces_;
  PieceKey nextKey_ = 0;
  double comfortValue_ = 0;
};

}  // namespace fw::game
