/*
 * Works out which cells of a furniture box its shape sprite touches. coveredCells places the shape
 * with its origin at (0, 0), the box's centre, and asks shapeMeetsSquare about one cell square
 * after another.
 */
#include "game/shop/layout/furniture_shape.hpp"

#include <algorithm>
#include <cmath>
#include <variant>

#include "engine/collision/sprite_shape.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/sprites/sprite_set.hpp"

namespace fw::game {

bool shapeMeetsSquare(const collision::Shape& shape, double l, double t) {
  // Edges are inclusive, hence the -1: without it, a shape touching only the next cell's first
  // pixel would count here too.
  const collision::Box square{l, t, l + kShopCell - 1, t + kShopCell - 1};
  if (const auto* mask = std::get_if<collision::MaskShape>(&shape)) {
    // The scan is cut to the pixels shared by square and mask box. When they do not meet, a start
    // exceeds its end and the loops do not run.
    const long x0 = static_cast<long>(std::ceil(std::max(square.left, mask->box.left)));
    const long x1 = static_cast<long>(std::floor(std::min(square.right, mask->box.right)));
    const long y0 = static_cast<long>(std::ceil(std::max(square.top, mask->box.top)));
    const long y1 = static_cast<long>(std::floor(std::min(square.bottom, mask->box.bottom)));
    for (long py = y0; py <= y1; ++py)
      for (long px = x0; px <= x1; ++px)
        if (mask->coversPixel(px, py)) return true;
    return false;
  }
  return collision::overlap(shape, collision::Shape{square});
}

CellMarks coveredCells(std::string_view shapeSprite, int degrees, CellBox box) {
  // Each cell starts as not covered, and a negative size is raised to 0, giving an empty grid.
  CellMarks marks(std::max(box.w, 0), std::max(box.h, 0), -1);
  const int sprite = assets().findQuiet(AssetKind::Sprite, shapeSprite);
  const SpriteMeta* meta = assets().sprite(sprite);
  if (!meta) {
    log::debugf("shop furniture: no shape sprite {}; the piece covers no cell", shapeSprite);
    return marks;
  }
  collision::SpriteGeometry g;
  g.xorigin = meta->xorigin;
  g.yorigin = meta->yorigin;
  g.bboxLeft = meta->bboxLeft;
  g.bboxTop = meta->bboxTop;
  g.bboxRight = meta->bboxRight;
  g.bboxBottom = meta->bboxBottom;
  const SpriteInfo* info = sprites().get(sprite);
  if (meta->precise && info && info->name == meta->name && !info->masks.empty()) {
    // The direction picks a frame and the shape itself is not rotated: 180 degrees is two quarter
    // turns, so it asks for frame 2.
    const auto frame = static_cast<std::size_t>(info->frameIndex(quarterTurns(degrees)));
    if (frame < info->masks.size()) g.mask = &info->masks[frame];
  }
  // The box's centre is the origin of the room frame used here; its top-left pixel is
  // (-8w, -8h).
  const collision::Shape shape = collision::spriteShape(g, collision::Placement{});
  // A box 3 cells wide has columns starting at -24, -8 and 8, so the middle one straddles the
  // origin; with 2 cells they start at -16 and 0.
  for (int j = 0; j < box.h; ++j)
    for (int i = 0; i < box.w; ++i)
      if (shapeMeetsSquare(shape, -8.0 * box.w + kShopCell * i, -8.0 * box.h + kShopCell * j)) marks.at(i, j) = 0;
  return marks;
}

}  // namespace fw::game
