#pragma once
// The walking sweep: a mover's box moved by its velocity against the solid tiles of its
// collision layer and the solid world entities (par_entity with Collider set), one axis after
// the other.
//
// The box is the mover's feet: x - halfWidth .. x + halfWidth, y - height .. y (y the bottom);
// 7 x 7 for the walking player, larger for the vehicle. Per axis (horizontal first):
//   1. the leading edge (xLine = x + halfWidth * sign, the top y - height moving up, else
//      the bottom y) and its target, the edge moved by speed * f;
//   2. tiles: the three-point probe at the target; when solid, back off from the target one
//      pixel at a time toward the box (starting a pixel short of it) while still solid and
//      still ahead of the edge, never behind the edge; the box is put there, the axis speed
//      becomes 0;
//   3. entities: those whose precise masks touch the target edge's segment (the mover
//      excluded), in creation order; each with Collider set backs the mover off the same way,
//      tested against that entity's mask alone. Non-solid ones change nothing.
// Then the position moves by (hSpeed, vSpeed) * f.
//
// So the axes are independent (a diagonal walk into a wall slides along it), at 1 pixel per
// step a blocked walker stops where it stands, at 2 it closes up by at most one pixel, and a
// box whose edge already overlaps an obstacle cannot go further in but can leave.
#include "engine/runtime/instance.hpp"

namespace fw::game {

struct WalkBox {
  double halfWidth = 3.5;
  double height = 7;
};

// The mover's fields the sweep reads and writes: the velocity (pixels per frame unit; an
// axis that is blocked ends at 0) and the probe edges of the horizontal axis, which it
// leaves for others to read (the turntable's push).
struct SweepFields {
  double& hSpeed;
  double& vSpeed;
  double& yStart;
  double& yEnd;
  double& xLine;
};

// Moves `mover` by its velocity times the frame-time factor `f` against the tile layer
// `collisionMap` (a layer id of the current room; -1: no solid tiles) and the solid
// entities. Answers whether anything blocked it.
bool sweepWalk(Instance& mover, SweepFields m, int collisionMap, double f, WalkBox box = {});

}  // namespace fw::game
