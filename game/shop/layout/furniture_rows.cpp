/*
 * Turns the text cells of the furniture table into typed rows, and seat text into offsets that can
 * be turned with their table. Both furnitureRow and the size lookup go through furnitureRowQuiet,
 * so a row refused there has no size either. Seats are not parsed with the row: a table's row
 * carries the cell, and parseSeats reads it on request.
 */
#include "game/shop/layout/furniture_rows.hpp"

#include <cmath>
#include <cstdlib>

#include "engine/core/log.hpp"
#include "game/core/globals.hpp"
#include "game/core/persistence/local_data.hpp"

namespace fw::game {

namespace {

Value cellOf(std::string_view id, std::string_view column) {
  return LocalData_get_string(coreGlobal.Localdata_Furniture, Value(id), Value(column));
}

// A cell without a number comes back empty rather than 0, so the caller decides whether that
// refuses the row or takes a default.
std::optional<double> realOf(std::string_view id, std::string_view column) {
  const Value v = LocalData_get_real(coreGlobal.Localdata_Furniture, Value(id), Value(column));
  if (!v.isNumber()) return std::nullopt;
  return v.real();
}

// A text that is one finite number as a whole.
std::optional<double> parseNumber(const Value& v) {
  // Empty text has to go first: strtod would read nothing and stop at the terminator, which would
  // pass below as the number 0.
  if (!v.isString() || v.str().empty()) return std::nullopt;
  const std::string& s = v.str();
  char* end = nullptr;
  const double d = std::strtod(s.c_str(), &end);
  // strtod stops at the first character it cannot use, so "1.5x" leaves end on the x and is
  // refused. The finite test also turns away "inf", "nan" and overflow.
  if (!end || *end != '\0' || !std::isfinite(d)) return std::nullopt;
  return d;
}

}  // namespace

std::vector<SeatOffset> parseSeats(const Value& cell, std::string_view id) {
  std::vector<SeatOffset> seats;
  if (!cell.isString() || cell.str().empty()) return seats;
  const Value list = LocalData_string_to_array(cell);
  if (!list.isArray()) return seats;
  for (std::size_t i = 0; i < list.arr().size(); ++i) {
    const Value& e = list.arr()[i];
    std::optional<double> n[3];
    const bool three = e.isArray() && e.arr().size() == 3;
    // Testing three in the loop condition keeps a short or non-array entry from being indexed; its
    // n stays empty.
    for (std::size_t k = 0; three && k < 3; ++k) n[k] = parseNumber(e.arr()[k]);
    // The facing is a quarter turn; anything past a few turns is a typing error.
    if (!three || !n[0] || !n[1] || !n[2] || std::floor(*n[2]) != *n[2] || std::fabs(*n[2]) > 16 ||
        std::fabs(*n[0]) > 16 || std::fabs(*n[1]) > 16) {
      log::debugf("Customization_furniture.csv: {} Seat entry {} is not three numbers dx,dy,dir; no seat", id, i);
      continue;
    }
    seats.push_back(SeatOffset{*n[0], *n[1], static_cast<int>(*n[2])});
  }
  return seats;
}

std::optional<FurnitureRow> furnitureRow(std::string_view id) {
  if (LocalData_find_id(coreGlobal.Localdata_Furniture, Value(id)) < 1) {
    log::debugf("Customization_furniture.csv: no row {}", id);
    return std::nullopt;
  }
  return furnitureRowQuiet(id);
}

std::optional<FurnitureRow> furnitureRowQuiet(std::string_view id) {
  if (LocalData_find_id(coreGlobal.Localdata_Furniture, Value(id)) < 1) return std::nullopt;
  const Value type = cellOf(id, "Type");
  if (!type.isString()) {
    log::debugf("Customization_furniture.csv: {} has no Type", id);
    return std::nullopt;
  }
  FurnitureRow row;
  row.id = std::string(id);
  row.typeName = type.str();
  row.kind = type.str() == "Table" ? FurnitureKind::Table : type.str() == "Chair" ? FurnitureKind::Chair : FurnitureKind::Other;
  const Value sprite = cellOf(id, "Sprite"), shape = cellOf(id, "CollisionSprite");
  row.sprite = sprite.isString() ? sprite.str() : std::string();
  row.collisionSprite = shape.isString() ? shape.str() : std::string();
  const std::optional<double> w = realOf(id, "Furniture_Width"), h = realOf(id, "Furniture_Height");
  const std::optional<double> comfort = realOf(id, "Comfort_Value");
  // These tests run before the casts to int below, so the casts lose nothing. A width of 2.5 fails
  // the floor comparison, and so does a NaN, which slips through the range tests.
  if (!w || !h || *w < 1 || *h < 1 || *w > kShopFloorColumns || *h > kShopFloorColumns || std::floor(*w) != *w ||
      std::floor(*h) != *h) {
    log::debugf("Customization_furniture.csv: {} has no box of whole cells (Furniture_Width, Furniture_Height)", id);
    return std::nullopt;
  }
  if (!comfort) log::debugf("Customization_furniture.csv: {} has no number in Comfort_Value; it counts 0", id);
  row.width = static_cast<int>(*w);
  row.height = static_cast<int>(*h);
  row.comfort = comfort.value_or(0);
  row.price = realOf(id, "Price").value_or(0);
  row.maxStack = realOf(id, "MaxStack").value_or(0);
  row.unlockLevel = realOf(id, "UnlockLevel").value_or(0);
  if (row.isTable()) row.seatCell = cellOf(id, "Seat");
  return row;
}

// The lookup captures nothing and reads the table at each call. An unknown id is quiet, but a row
// with a bad box still logs.
FurnitureSizeLookup furnitureSizes() {
  return [](std::string_view id) -> std::optional<FurnitureSize> {
    const std::optional<FurnitureRow> row = furnitureRowQuiet(id);
    if (!row) return std::nullopt;
    return FurnitureSize{row->width, row->height};
  };
}

// With y growing downward, a counter-clockwise quarter turn maps (dx, dy) to (dy, -dx). A seat at
// (2, 0) facing 0 goes to (0, -2) facing 1 at 90 degrees: from the right of the table to above it.
TurnedSeat turnSeatOffset(const SeatOffset& s, int tableDegrees) {
  switch (quarterTurns(tableDegrees)) {
    case 1: return {s.dy, -s.dx, s.dir + 1};
    case 2: return {-s.dx, -s.dy, s.dir + 2};
    case 3: return {-s.dy, s.dx, s.dir + 3};
    default: return {s.dx, s.dy, s.dir};
  }
}

}  // namespace fw::game
