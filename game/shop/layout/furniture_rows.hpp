#pragma once
// The furniture table ("Customization_furniture.csv") as the shop floor reads it: one typed
// row per furniture id.
//
//   Type               "Table", "Chair" or any other word (an other piece: covers cells like
//                      a table, no desk, no chair slots, no seats)
//   Sprite             the picture, four frames, frame = direction / 90
//   CollisionSprite    the shape, frames as the picture; for a table the desk alone, and
//                      CollisionSprite + "_withChair" the desk with its chair slots
//   Furniture_Width/Height  the box in cells at direction 0 (whole numbers 1..13 / 1..4)
//   Seat               tables: "dx,dy,dir|dx,dy,dir|..." cells from the box's centre at
//                      direction 0 and the seat's facing in quarter turns (0 right, 1 up,
//                      2 left, 3 down). The list reader splits a text without "|" on ","
//                      alone, so one seat is written with a trailing "|".
//   Comfort_Value, Price, MaxStack, UnlockLevel   numbers
//
// A row that is missing, or whose box is no whole number of cells, is a debug line and no
// row: the piece is left out wherever it is read. A "Comfort_Value" that is no number counts
// 0 (one debug line). A seat entry that is not three numbers is a debug line and no seat.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.hpp"
#include "game/shop/layout/layout_record.hpp"

namespace fw::game {

enum class FurnitureKind { Table, Chair, Other };

struct SeatOffset {
  double dx = 0, dy = 0;  // cells from the box's centre, fractions kept
  int dir = 0;            // quarter turns
};

struct FurnitureRow {
  std::string id;
  FurnitureKind kind = FurnitureKind::Other;
  std::string typeName;  // the row's own word
  std::string sprite, collisionSprite;
  int width = 1, height = 1;
  Value seatCell;  // the "Seat" text; parseSeats() reads it (each reader says what it skips)
  double comfort = 0;
  double price = 0, maxStack = 0, unlockLevel = 0;

  bool isTable() const { return kind == FurnitureKind::Table; }
  bool isChair() const { return kind == FurnitureKind::Chair; }
  // The table's shape with its chair slots.
  std::string withChairSprite() const { return collisionSprite + "_withChair"; }
};

// The row of `id` in the game's furniture table (coreGlobal.Localdata_Furniture).
std::optional<FurnitureRow> furnitureRow(std::string_view id);
// The same without the debug line for an id the table lacks (its caller says it).
std::optional<FurnitureRow> furnitureRowQuiet(std::string_view id);
// The seats of a "Seat" cell; `id` names the row in debug lines.
std::vector<SeatOffset> parseSeats(const Value& cell, std::string_view id);
// The box lookup the layout record's readers use, over the game's furniture table.
FurnitureSizeLookup furnitureSizes();

// A seat of a table turned with it: its offset (rx, ry) in cells from the table's centre and
// its facing, the seat's own facing plus the table's quarter turns, not reduced.
struct TurnedSeat {
  double rx = 0, ry = 0;
  int facing = 0;
};
TurnedSeat turnSeatOffset(const SeatOffset& s, int tableDegrees);

}  // namespace fw::game
