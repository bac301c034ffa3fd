// Sprite boxes and shapes from origin, box, scale and angle; precise masks.
#include <gtest/gtest.h>

#include <optional>

#include "engine/collision/sprite_shape.hpp"

namespace {

using namespace fw::collision;

SpriteGeometry square16(double ox = 0, double oy = 0) { return {ox, oy, 0, 0, 15, 15, nullptr}; }

struct BoxCase {
  const char* what;
  SpriteGeometry g;
  Placement p;
  Box box;
};

TEST(SpriteBox, FirstToLastCoveredPixel) {
  const SpriteGeometry wide{0, 0, 0, 0, 15, 7, nullptr};  // 16 x 8
  const BoxCase cases[] = {
      {"corner origin", square16(), {0, 0}, {0, 0, 15, 15}},
      {"centred origin", square16(8, 8), {100, 50}, {92, 42, 107, 57}},
      {"inset box", {0, 0, 2, 3, 13, 12, nullptr}, {10, 10}, {12, 13, 23, 22}},
      {"scale 2", square16(), {0, 0, 2, 2}, {0, 0, 31, 31}},
      {"mirrored about a corner origin", square16(), {32, 0, -1, 1}, {16, 0, 31, 15}},
      {"mirrored about a centred origin", square16(8, 8), {100, 50, -1, 1}, {92, 42, 107, 57}},
      {"flipped upside down", square16(), {0, 32, 1, -1}, {0, 16, 15, 31}},
      {"quarter turn", wide, {0, 16, 1, 1, 90}, {0, 0, 7, 15}},
      {"quarter turn the other way", wide, {0, 0, 1, 1, -90}, {-8, 0, -1, 15}},
      {"half turn", wide, {16, 8, 1, 1, 180}, {0, 0, 15, 7}},
      {"half scale keeps a pixel", {0, 0, 0, 0, 0, 0, nullptr}, {5, 5, 0.5, 0.5}, {5, 5, 5, 5}},
  };
  for (const BoxCase& c : cases) {
    const std::optional<Box> got = spriteBox(c.g, c.p);
    ASSERT_TRUE(got) << c.what;
    EXPECT_EQ(*got, c.box) << c.what << ": got " << got->left << "," << got->top << " .. " << got->right << ","
                           << got->bottom;
  }
}

TEST(SpriteBox, NoShapeWithoutArea) {
  EXPECT_FALSE(spriteBox(square16(), {0, 0, 0, 1}));
  EXPECT_FALSE(spriteBox(square16(), {0, 0, 1, 0}));
  EXPECT_FALSE(spriteBox({0, 0, 0, 0, -1, -1, nullptr}, {}));  // sprite with no solid pixel
  EXPECT_TRUE(std::holds_alternative<NoShape>(spriteShape(square16(), {0, 0, 0, 0})));
}

TEST(SpriteShape, NeighboursThatAbutDoNotCollide) {
  const Shape a = spriteShape(square16(), {0, 0});
  EXPECT_FALSE(overlap(a, spriteShape(square16(), {16, 0})));
  EXPECT_TRUE(overlap(a, spriteShape(square16(), {15, 0})));
  EXPECT_FALSE(overlap(a, spriteShape(square16(), {0, 0, 1, 1, 90})));  // turned up, out of the way
  EXPECT_TRUE(contains(a, {15, 15}));
  EXPECT_FALSE(contains(a, {15.5, 0}));
}

TEST(SpriteShape, TurnedSpritesAreBoxesOnlyAtQuarterTurns) {
  EXPECT_TRUE(std::holds_alternative<Box>(spriteShape(square16(8, 8), {0, 0, 1, 1, 270})));
  const Shape s = spriteShape(square16(8, 8), {100, 100, 1, 1, 45});
  ASSERT_TRUE(std::holds_alternative<OrientedRect>(s));
  EXPECT_TRUE(contains(s, {100, 100}));
  EXPECT_TRUE(contains(s, {100, 100 - 10}));    // the top tip reaches about 10.6 up
  EXPECT_FALSE(contains(s, {100 - 7, 100 - 7}));  // a corner of the unturned box is now outside
  // The published box holds the turned shape.
  const Box bb = *spriteBox(square16(8, 8), {100, 100, 1, 1, 45});
  const Box sb = *bounds(s);
  EXPECT_LE(bb.left, sb.left);
  EXPECT_GE(bb.right + 1, sb.right);
}

// A 4 x 4 ring: the border pixels solid, the 2 x 2 middle empty.
class MaskTest : public ::testing::Test {
 protected:
  MaskTest() : ring(4, 4, 1), leftColumn(4, 4, 0), topRow(4, 4, 0), dot(4, 4, 0) {
    for (int y = 1; y <= 2; ++y)
      for (int x = 1; x <= 2; ++x) ring.set(x, y, 0);
    for (int i = 0; i < 4; ++i) {
      leftColumn.set(0, i, 1);
      topRow.set(i, 0, 1);
    }
    dot.set(1, 1, 1);
  }
  Shape placed(const MaskBits& m, Placement p, double ox = 0, double oy = 0) const {
    return spriteShape({ox, oy, 0, 0, 3, 3, &m}, p);
  }
  MaskBits ring, leftColumn, topRow, dot;
};

TEST_F(MaskTest, HolesDoNotCollide) {
  const Shape m = placed(ring, {10, 10});
  EXPECT_TRUE(contains(m, {10.5, 10.5}));
  EXPECT_FALSE(contains(m, {12, 12}));  // in the hole, inside the box
  EXPECT_FALSE(overlap(m, Box{11.2, 11.2, 12.8, 12.8}));
  EXPECT_TRUE(overlap(m, Box{11.2, 11.2, 13, 12.8}));  // reaches the right column
  EXPECT_FALSE(overlap(m, Circle{{12, 12}, 0.9}));
  EXPECT_TRUE(overlap(m, Circle{{12, 12}, 1.1}));
  EXPECT_FALSE(overlap(m, Segment{{12, 11.5}, {12, 12.5}}));
  // A line at a fractional x through solid pixels must hit.
  EXPECT_TRUE(overlap(m, Segment{{10.5, 0}, {10.5, 30}}));
}

TEST_F(MaskTest, FullMaskMatchesItsBox) {
  const MaskBits full(4, 4, 1);
  const Shape m = placed(full, {10, 10});
  const Shape box = Box{10, 10, 13, 13};
  const Shape probes[] = {Box{13, 13, 20, 20}, Box{13.5, 10, 20, 20}, Vec2{13, 10},  Vec2{9.99, 10},
                          Segment{{0, 13}, {30, 13}}, Circle{{15, 15}, 2.83}, Circle{{15, 15}, 2.82}};
  for (const Shape& p : probes) EXPECT_EQ(overlap(m, p), overlap(box, p)) << p.index();
}

TEST_F(MaskTest, ScaleMirrorAndTurnMoveThePixels) {
  // Left column mirrored about a corner origin: it lands on room column 3, the last pixel of
  // the box [0, 3].
  const Shape mirrored = placed(leftColumn, {4, 0, -1, 1});
  EXPECT_TRUE(contains(mirrored, {3, 1.5}));
  EXPECT_FALSE(contains(mirrored, {0.5, 1.5}));
  // Top row turned a quarter (counter-clockwise) about (0, 4): it becomes room column 0.
  const Shape turned = placed(topRow, {0, 4, 1, 1, 90});
  EXPECT_TRUE(contains(turned, {0.5, 2.5}));
  EXPECT_FALSE(contains(turned, {2.5, 2.5}));
  // One pixel at twice the size covers four room pixels.
  const Shape big = placed(dot, {0, 0, 2, 2});
  EXPECT_TRUE(contains(big, {2.5, 3.5}));
  EXPECT_FALSE(contains(big, {1.5, 1.5}));
  EXPECT_FALSE(contains(big, {4.5, 2.5}));
}

TEST_F(MaskTest, MasksMeetOnlyOnCommonSolidPixels) {
  const Shape a = placed(ring, {0, 0});
  EXPECT_TRUE(overlap(a, placed(ring, {3, 3})));     // corner pixel on corner pixel
  EXPECT_FALSE(overlap(a, placed(ring, {4, 0})));    // abutting
  EXPECT_FALSE(overlap(a, placed(dot, {0, 0})));     // the dot sits in the ring's hole
  EXPECT_TRUE(overlap(a, placed(dot, {2, 0})));      // moved onto the right column
  EXPECT_TRUE(overlap(a, spriteShape({0, 0, 0, 0, 1, 1, nullptr}, {2, 2})));  // a box over the hole's edge
}

}  // namespace

TEST_F(MaskTest, ACoveredPixelReachesNoFurtherThanABoxPixel) {
  // The left column covers room column 10 only: the next column's shapes do not touch it,
  // as the box of a one-pixel-wide sprite would not.
  const Shape m = placed(leftColumn, {10, 10});
  EXPECT_FALSE(overlap(m, Box{11, 10, 12, 13}));
  EXPECT_FALSE(contains(m, {11, 11}));
  EXPECT_TRUE(overlap(m, Box{10, 10, 12, 13}));
  EXPECT_FALSE(overlap(m, Box{10, 14, 12, 15}));  // the row below the mask's last row
}
