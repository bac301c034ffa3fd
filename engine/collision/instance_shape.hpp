#pragma once
// An instance's collision shape and box, from its mask, scale and angle.
//
// The mask is the sprite named by mask_index, or the instance's own sprite while mask_index
// is -1. Any other mask_index that names no sprite is an empty mask: the instance then has
// no shape and meets nothing (the same as a mask sprite whose box has no pixel, or a zero
// scale). The sprite's origin and box come from the runtime's sprite table (assets());
// precise sprites collide by the solid pixels of the frame under image_index, taken from the
// sprite set (sprites()), which shares the runtime's indexes. A precise sprite whose masks
// are not loaded collides by its box.
//
// The box is the one sprite_shape.hpp publishes: first to last covered room pixel, edges
// included. Without a shape it is the single point at the instance's position.
#include <optional>

#include "engine/collision/shape.hpp"
#include "engine/collision/sprite_shape.hpp"
#include "engine/runtime/instance.hpp"

namespace fw::collision {

// The sprite index the instance collides with (its mask), or -1 when it has none.
int maskSprite(const Instance& in);

// The mask's origin, box and frame mask; nothing when the instance has no usable mask.
std::optional<SpriteGeometry> maskGeometry(const Instance& in);

// The instance's scale and angle, placed at (x, y).
inline Placement placementAt(const Instance& in, double x, double y) {
  return {x, y, in.image_xscale, in.image_yscale, in.image_angle};
}

// The shape at the instance's own position, or at (x, y) as if it stood there.
Shape instanceShape(const Instance& in);
Shape instanceShapeAt(const Instance& in, double x, double y);

// The box at the instance's position or at (x, y); nothing when it has no shape.
std::optional<Box> instanceBox(const Instance& in);
std::optional<Box> instanceBoxAt(const Instance& in, double x, double y);

// A box that surely holds the instance's shape, found without trigonometry: the queries'
// quick first test. Exact, plus a pixel, when the instance is not turned; wider otherwise.
// Nothing when it has no mask sprite or the sprite's box is empty.
std::optional<Box> outerBox(const Instance& in);

// outerBox in two halves, for callers that file the same instance again and again: the part
// that depends only on the mask sprite, the scales and whether the instance is turned (any
// angle but 0 gives the same extent), and the box it gives at a position. outerBox(in) is
// exactly outerBoxAt(*outerExtent(in), in.x, in.y).
struct OuterExtent {
  // Not turned: the scaled sprite box relative to the origin. Turned: `left` is the reach
  // from the origin on either axis, the pixel of slack included.
  double left = 0, top = 0, right = 0, bottom = 0;
  bool turned = false;
};
std::optional<OuterExtent> outerExtent(const Instance& in);
inline constexpr double kOuterSlack = 1;  // covers rounding in the exact shapes
inline Box outerBoxAt(const OuterExtent& e, double x, double y) {
  if (e.turned) return Box{x - e.left, y - e.left, x + e.left, y + e.left};
  return Box{x + e.left - kOuterSlack, y + e.top - kOuterSlack, x + e.right + kOuterSlack, y + e.bottom + kOuterSlack};
}

}  // namespace fw::collision

namespace fw {

// Room-pixel edges of the instance's box, inclusive (its position when it has no mask).
double bbox_left(const Instance& in);
double bbox_top(const Instance& in);
double bbox_right(const Instance& in);
double bbox_bottom(const Instance& in);

}  // namespace fw
