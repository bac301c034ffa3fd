/*
 * Totals the comfort of a saved shop layout and builds the furniture record a new game starts
 * from. Both functions only compute a value and return it; storing it is left to the caller.
 */
#include "game/shop/business/shop_layout.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "game/core/globals.hpp"
#include "game/shop/layout/furniture_rows.hpp"
#include "game/shop/layout/layout_record.hpp"
#include "game/shop/shop_globals.hpp"

namespace fw::game {

double layoutComfort(const Value& layout) {
  double sum = 0;
  // The cap sits inside the loop, so member order matters: with a maximum of 100, rows of 90, 20
  // and -10 run 90, 100, 90, while one cap at the end would give 100. An id without a furniture
  // row adds nothing.
  for (const LayoutEntry& e : readLayoutRecord(layout, furnitureSizes(), "start-up comfort"))
    if (const std::optional<FurnitureRow> row = furnitureRowQuiet(e.id))
      sum = std::min(sum + row->comfort, shopGlobal.ComfortValue_max);
  return sum;
}

// Positions in pixels and in 16-pixel cells; dir in degrees.
Value newGameShopLayout() {
  struct Piece {
    const char* id;
    int x, y, gridX, gridY, dir;
  };
  // The cell can't always be derived from the pixels: the chair at (168, 40) is in cell (10, 2) by
  // dividing by 16, but the tables at y 24 have grid_y 0, not 1.
  static constexpr std::array<Piece, 14> pieces{{
      {"Furniture_0001", 40, 24, 2, 0, 0},    {"Furniture_0001", 88, 24, 5, 0, 0},
      {"Furniture_0001", 136, 24, 8, 0, 0},   {"Furniture_0002", 176, 24, 10, 0, 0},
      {"Furniture_0200", 40, 8, 2, 0, 270},   {"Furniture_0200", 40, 40, 2, 2, 90},
      {"Furniture_0200", 88, 8, 5, 0, 270},   {"Furniture_0200", 88, 40, 5, 2, 90},
      {"Furniture_0200", 136, 8, 8, 0, 270},  {"Furniture_0200", 136, 40, 8, 2, 90},
      {"Furniture_0200", 168, 8, 10, 0, 270}, {"Furniture_0200", 184, 8, 11, 0, 270},
      {"Furniture_0200", 168, 40, 10, 2, 90}, {"Furniture_0200", 184, 40, 11, 2, 90},
  }};
  Value layout = Value::record();
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Piece& p = pieces[i];
    Value r = Value::record();
    r.rec().set("id", p.id);
    r.rec().set("x", p.x);
    r.rec().set("y", p.y);
    r.rec().set("grid_x", p.gridX);
    r.rec().set("grid_y", p.gridY);
    r.rec().set("dir", p.dir);
    layout.rec().set("furniture_" + std::to_string(i), r);
  }
  return layout;
}

}  // namespace fw::game
