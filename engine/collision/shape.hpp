#pragma once
// Shape: the one collision value of an instance or a query (point, segment, box, circle,
// turned rectangle, precise mask, or nothing), and overlap() between any two of them.
//
// Rules kept by every pair:
//  - Shapes are closed: touching counts. A point on the edge of a box is inside it; two
//    boxes that share only an edge or a corner overlap.
//  - NoShape overlaps nothing (an instance without a mask, a sprite scaled to zero).
//  - Precise masks work at whole-pixel resolution: a mask covers room pixel (px, py) when the
//    mask pixel under that room pixel's centre is solid, and it occupies the part of the
//    unit square [px, px + 1] x [py, py + 1] that lies inside its box. A mask with every
//    pixel solid is therefore exactly its box. Two masks meet when they cover a common room
//    pixel within both boxes.
//
// Sections: mask shape | the Shape variant | queries.
#include <cstdint>
#include <optional>
#include <variant>

#include "engine/collision/geometry.hpp"
#include "engine/core/grid.hpp"

namespace fw::collision {

// ---- mask shape ---------------------------------------------------------------------------

// Cell (x, y) is nonzero where the sprite pixel (x, y) is solid: the sprite layer's mask.
using MaskBits = Grid<std::uint8_t>;

// A precise mask placed in the room. Built by spriteShape() (sprite_shape.hpp). It points at
// the mask it samples, which belongs to a sprite asset: make the shape for the query at hand
// and do not keep it across changes to the sprite set.
struct MaskShape {
  const MaskBits* bits = nullptr;
  Box box;                  // room box (the sprite's box at its placement); limits the mask
  int localLeft = 0, localTop = 0, localRight = -1, localBottom = -1;  // sprite bbox, inclusive
  // Room point -> sprite pixel: local = origin + unturn(point - position) / scale.
  Vec2 position, origin;
  double xscale = 1, yscale = 1;
  double cosA = 1, sinA = 0;  // of the placement angle

  // Whether the mask covers room pixel (px, py) (whole-pixel coordinates).
  bool coversPixel(long px, long py) const;
};

// ---- the Shape variant --------------------------------------------------------------------

struct NoShape {};

using Shape = std::variant<NoShape, Vec2, Segment, Box, Circle, OrientedRect, MaskShape>;

// ---- queries ------------------------------------------------------------------------------

// Smallest box holding the shape; nothing for NoShape, an empty box or a negative radius.
std::optional<Box> bounds(const Shape& s);

bool overlap(const Shape& a, const Shape& b);

// Shorthand for overlap(s, point).
inline bool contains(const Shape& s, Vec2 p) { return overlap(s, Shape{p}); }

}  // namespace fw::collision
