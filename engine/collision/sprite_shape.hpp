#pragma once
// From a sprite's collision facts and an instance's placement to its Shape and its box.
//
// The box runs from the first to the last room pixel the sprite's box covers, edges
// included: a 16 x 16 box at scale 1 placed with its corner at (0, 0) is [0, 15] x [0, 15].
// So two such sprites side by side at x = 0 and x = 16 do not collide, while a point on
// x = 15 is inside the first. Negative scales mirror the sprite about its origin; the angle
// (degrees counter-clockwise) turns it about its origin.
//
// The shape: a Box when the sprite is turned by a multiple of 90 degrees; otherwise an
// OrientedRect, the sprite's area pulled in by half a pixel on every side (so it stays
// within half a pixel of the box it had before turning); a MaskShape for precise sprites.
// A sprite with an empty box or a zero scale has no shape.
#include <optional>

#include "engine/collision/shape.hpp"

namespace fw::collision {

struct SpriteGeometry {
  double xorigin = 0, yorigin = 0;
  int bboxLeft = 0, bboxTop = 0, bboxRight = -1, bboxBottom = -1;  // sprite pixels, inclusive
  const MaskBits* mask = nullptr;  // the frame's precise mask, or nullptr for box collision
};

struct Placement {
  double x = 0, y = 0;
  double xscale = 1, yscale = 1;
  double angle = 0;
};

// The room box the runtime publishes as the instance's bbox; nothing without a shape.
std::optional<Box> spriteBox(const SpriteGeometry& g, const Placement& p);

Shape spriteShape(const SpriteGeometry& g, const Placement& p);

}  // namespace fw::collision
