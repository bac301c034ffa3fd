#include "engine/collision/instance_shape.hpp"

#include <algorithm>
#include <cmath>

#include "engine/runtime/assets.hpp"
#include "engine/sprites/sprite_set.hpp"

namespace fw::collision {
namespace {

// The frame's precise mask from the sprite set, when the sprite there is the same sprite
// (same name) and has its masks; otherwise nullptr and the box is used.
const MaskBits* frameMask(int sprite, const SpriteMeta& meta, double imageIndex) {
  const SpriteInfo* info = sprites().get(sprite);
  if (!info || info->masks.empty() || info->name != meta.name) return nullptr;
  const std::size_t frame = static_cast<std::size_t>(info->frameIndex(imageIndex));
  return frame < info->masks.size() ? &info->masks[frame] : nullptr;
}

}  // namespace

int maskSprite(const Instance& in) {
  const int sprite = in.mask_index == -1 ? in.sprite_index : in.mask_index;
  return assets().sprite(sprite) ? sprite : -1;
}

std::optional<SpriteGeometry> maskGeometry(const Instance& in) {
  const int sprite = maskSprite(in);
  const SpriteMeta* meta = assets().sprite(sprite);
  if (!meta) return std::nullopt;
  SpriteGeometry g;
  g.xorigin = meta->xorigin;
  g.yorigin = meta->yorigin;
  g.bboxLeft = meta->bboxLeft;
  g.bboxTop = meta->bboxTop;
  g.bboxRight = meta->bboxRight;
  g.bboxBottom = meta->bboxBottom;
  if (meta->precise) g.mask = frameMask(sprite, *meta, in.image_index);
  return g;
}

Shape instanceShape(const Instance& in) { return instanceShapeAt(in, in.x, in.y); }

Shape instanceShapeAt(const Instance& in, double x, double y) {
  const std::optional<SpriteGeometry> g = maskGeometry(in);
  return g ? spriteShape(*g, placementAt(in, x, y)) : Shape{NoShape{}};
}

std::optional<Box> instanceBox(const Instance& in) { return instanceBoxAt(in, in.x, in.y); }

std::optional<Box> instanceBoxAt(const Instance& in, double x, double y) {
  const std::optional<SpriteGeometry> g = maskGeometry(in);
  return g ? spriteBox(*g, placementAt(in, x, y)) : std::nullopt;
}

std::optional<OuterExtent> outerExtent(const Instance& in) {
  // Called for every mover the index files again: one look-up of the mask's sprite.
  const SpriteMeta* m = assets().sprite(in.mask_index == -1 ? in.sprite_index : in.mask_index);
  if (!m || m->bboxRight < m->bboxLeft || m->bboxBottom < m->bboxTop) return std::nullopt;
  // The sprite box's area relative to the origin, as sprite_shape.cpp lays it out.
  const double l = m->bboxLeft - m->xorigin, r = m->bboxRight + 1 - m->xorigin;
  const double t = m->bboxTop - m->yorigin, b = m->bboxBottom + 1 - m->yorigin;
  const double xs = in.image_xscale, ys = in.image_yscale;
  OuterExtent e;
  if (in.image_angle == 0) {
    e.left = std::min(l * xs, r * xs);
    e.top = std::min(t * ys, b * ys);
    e.right = std::max(l * xs, r * xs);
    e.bottom = std::max(t * ys, b * ys);
    return e;
  }
  // Turned about the origin, no corner gets further from it than |u| + |v| on either axis.
  e.turned = true;
  e.left = std::max(std::fabs(l), std::fabs(r)) * std::fabs(xs) + std::max(std::fabs(t), std::fabs(b)) * std::fabs(ys) +
           kOuterSlack;
  return e;
}

std::optional<Box> outerBox(const Instance& in) {
  const std::optional<OuterExtent> e = outerExtent(in);
  if (!e) return std::nullopt;
  return outerBoxAt(*e, in.x, in.y);
}

}  // namespace fw::collision

namespace fw {
namespace {

collision::Box publishedBox(const Instance& in) {
  const std::optional<collision::Box> b = collision::instanceBox(in);
  return b ? *b : collision::Box{in.x, in.y, in.x, in.y};
}

}  // namespace

double bbox_left(const Instance& in) { return publishedBox(in).left; }
double bbox_top(const Instance& in) { return publishedBox(in).top; }
double bbox_right(const Instance& in) { return publishedBox(in).right; }
double bbox_bottom(const Instance& in) { return publishedBox(in).bottom; }

}  // namespace fw
