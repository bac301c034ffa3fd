#pragma once
// Which cells of its box a piece of furniture covers: a cell (i, j) of the w x h box is
// covered when its 16 x 16 square (pixel edges inclusive) meets the shape sprite's frame for
// the piece's direction, per pixel for a precise sprite, by its box otherwise, with the
// sprite's origin on the box's centre. The pattern belongs to the box, not to where it
// stands, so it is worked out once per piece and direction.
//
// A shape sprite the game lacks covers nothing (one debug line naming it); such a piece then
// passes every placement check, which is why the furniture art is checked by the tests.
#include <cstdint>
#include <string_view>

#include "engine/collision/shape.hpp"
#include "engine/core/grid.hpp"
#include "game/shop/layout/layout_record.hpp"

namespace fw::game {

// -1 not covered; covered cells start at 0 (the placement check marks them 0 fail, 1 pass).
using CellMarks = Grid<std::int8_t>;

CellMarks coveredCells(std::string_view shapeSprite, int degrees, CellBox box);

// Whether a shape meets the 16 x 16 square whose top-left room pixel is (l, t): per pixel for
// a precise mask, else by overlap.
bool shapeMeetsSquare(const collision::Shape& shape, double l, double t);

}  // namespace fw::game
