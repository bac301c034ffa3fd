#pragma once
// Drink bubbles over figures: a guest's order, the drink in the barista's or the waiter's
// hands, the drink an actor holds in a cutscene. All are drawn at 5/7 from two points beside
// a figure at (x, y), its feet:
//   the bubble spr_bubble, and the marks drawn where it is (the patience dial, a feedback
//   face)                                   at (x + 6 s, y - 8)
//   the drink picture                       at (x + 4 s, y - 8)
// with s = -1 for a mirrored bubble (the guests', drawn at x scale -5/7) and 1 otherwise.
//
// The art stands the bubble centred over the figure's head: its origin lies below it (see
// scripts/art/cutscene_art.py), so that guests 28 pixels apart in a line show their faces
// and their neighbours' bubbles side by side. A drink picture has its own origin for the
// other places it is drawn (cart, menus, settlement); in a bubble it is placed as if its
// origin were kPictureOrigin, whatever its own, which centres any 32-pixel picture in the
// bubble.
#include "engine/gfx/draw.hpp"

namespace fw::game {

namespace drink_bubble {

inline constexpr double kScale = 5.0 / 7.0;
inline constexpr double kBubbleDx = 6, kPictureDx = 4, kDy = -8;
inline constexpr double kPictureOriginX = 23, kPictureOriginY = 59;

// A drawn rectangle, world pixels.
struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool empty() const { return right <= left || bottom <= top; }
  bool overlaps(const Box& o) const {
    return !empty() && !o.empty() && left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
};

}  // namespace drink_bubble

// The bubble (or a mark drawn where it is: `sprite`, `frame`) beside the figure at (x, y).
void drawBubbleSprite(int sprite, double frame, double x, double y, bool mirrored);
// The drink picture in the bubble; `wholePixels` rounds its size at 5/7 to whole pixels so
// that its art pixels stay square.
void drawBubblePictureAt(int picture, double x, double y, bool mirrored, bool wholePixels);

// Where those draw their sprites' boxes (their bboxes), for the layouts' checks.
drink_bubble::Box bubbleSpriteBox(int sprite, double x, double y, bool mirrored);
drink_bubble::Box bubblePictureBox(int picture, double x, double y, bool mirrored);

}  // namespace fw::game
