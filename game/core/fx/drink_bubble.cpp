/*
 * Draws bubbles and drink pictures beside a figure and computes the rectangles their sprites'
 * bboxes cover. Pictures and their boxes go through the same scale and origin helpers, so the two
 * agree when the picture is drawn with wholePixels set. Mirroring flips both the sideways offset
 * and the x scale.
 */
#include "game/core/fx/drink_bubble.hpp"

#include <algorithm>
#include <cmath>

#include "engine/runtime/assets.hpp"

namespace fw::game {

namespace {

using drink_bubble::Box;
using drink_bubble::kScale;

// The picture's scales at 5/7, to whole pixels where asked.
void pictureScales(const SpriteMeta& m, bool wholePixels, double& sx, double& sy) {
  sx = sy = kScale;
  if (!wholePixels) return;
  // A 32-pixel width at 5/7 is about 22.86, which rounds to 23, so the scale becomes 23 / 32 =
  // 0.71875. A width of 0 keeps 5/7 and avoids a division by zero.
  if (m.width > 0) sx = std::round(m.width * kScale) / m.width;
  if (m.height > 0) sy = std::round(m.height * kScale) / m.height;
}

// The point the picture is drawn from so that it lands as if its origin were the bubble's
// picture origin.
void picturePoint(const SpriteMeta& m, double x, double y, bool mirrored, double sx, double sy, double& px,
                  double& py) {
  const double side = mirrored ? -1 : 1;
  // A sprite is drawn with its own origin on the given point, so the difference between the
  // origins is added back at the drawn scale. With xorigin 16 at scale 5/7 the offset is 4 + (16 -
  // 23) * 5/7 = -1; mirrored it is +1.
  px = x + drink_bubble::kPictureDx * side + (m.xorigin - drink_bubble::kPictureOriginX) * sx * side;
  py = y + drink_bubble::kDy + (m.yorigin - drink_bubble::kPictureOriginY) * sy;
}

// The box of a sprite's bbox drawn from (px, py) at (xs, ys), xs negative when mirrored.
Box drawnBox(const SpriteMeta& m, double px, double py, double xs, double ys) {
  // The bbox's right and bottom name the last pixel inside, so 1 is added to reach the outer edge:
  // 0 to 31 covers 32 pixels.
  const double a = px + (m.bboxLeft - m.xorigin) * xs, b = px + (m.bboxRight + 1 - m.xorigin) * xs;
  const double c = py + (m.bboxTop - m.yorigin) * ys, d = py + (m.bboxBottom + 1 - m.yorigin) * ys;
  // A negative xs puts a to the right of b; min and max restore the left-to-right order that
  // overlaps and empty rely on.
  return {std::min(a, b), std::min(c, d), std::max(a, b), std::max(c, d)};
}

}  // namespace

void drawBubbleSprite(int sprite, double frame, double x, double y, bool mirrored) {
  if (sprite < 0) return;
  const double side = mirrored ? -1 : 1;
  draw_sprite_ext(sprite, frame, x + drink_bubble::kBubbleDx * side, y + drink_bubble::kDy, kScale * side, kScale, 0,
                  c_white, 1);
}

void drawBubblePictureAt(int picture, double x, double y, bool mirrored, bool wholePixels) {
  const SpriteMeta* m = picture >= 0 ? assets().sprite(picture) : nullptr;
  if (!m) return;
  double sx = kScale, sy = kScale, px = 0, py = 0;
  pictureScales(*m, wholePixels, sx, sy);
  picturePoint(*m, x, y, mirrored, sx, sy, px, py);
  draw_sprite_ext(picture, 0, px, py, mirrored ? -sx : sx, sy, 0, c_white, 1);
}

Box bubbleSpriteBox(int sprite, double x, double y, bool mirrored) {
  const SpriteMeta* m = sprite >= 0 ? assets().sprite(sprite) : nullptr;
  if (!m) return {};
  const double side = mirrored ? -1 : 1;
  return drawnBox(*m, x + drink_bubble::kBubbleDx * side, y + drink_bubble::kDy, kScale * side, kScale);
}

Box bubblePictureBox(int picture, double x, double y, bool mirrored) {
  const SpriteMeta* m = picture >= 0 ? assets().sprite(picture) : nullptr;
  if (!m) return {};
  double sx = kScale, sy = kScale, px = 0, py = 0;
  // Rounding is fixed to on here, so the box can differ slightly from a picture drawn without it.
  pictureScales(*m, true, sx, sy);
  picturePoint(*m, x, y, mirrored, sx, sy, px, py);
  return drawnBox(*m, px, py, mirrored ? -sx : sx, sy);
}

}  // namespace fw::game
