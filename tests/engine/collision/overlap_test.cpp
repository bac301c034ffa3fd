// Overlap between the plain shapes: every case is checked both ways round, since each pair
// of kinds is dispatched separately.
#include <gtest/gtest.h>

#include <string>

#include "engine/collision/convex.hpp"
#include "engine/collision/shape.hpp"

namespace {

using namespace fw::collision;

// Checks the geometry beneath the instance queries on hand-built shapes, with no runtime or
// sprites involved. Tables of shape pairs go through overlap in both orders, then bounds and
// rotate are checked on their own. The last test sweeps many segments over a few boxes and
// compares overlap with the general polygon test instead of with written answers. Throughout,
// edges belong to the shape, so touching counts as overlap, and inverted boxes and negative radii
// count as nothing.
struct Case {
  const char* what;
  Shape a, b;
  bool hit;
};

// Takes half extents, not full sizes, and an angle in degrees: 5, 5, 45 is a 10 x 10 square
// standing on its tip, reaching 7.07 from its centre.
OrientedRect turned(Vec2 c, double hw, double hh, double angle) { return OrientedRect{c, hw, hh, angle}; }

TEST(Overlap, PairsOfShapesWithEdgesIncluded) {
  const Box b{0, 0, 10, 10};
  // Several misses have overlapping bounds, so a bounds check alone would get them wrong. The
  // circle at (14, 14) is 4 * sqrt(2) = 5.66 from the corner (10, 10), more than its radius 5,
  // while from (13, 13) it is 4.24. The diamond at (17, 17) has its side 5 from the centre and the
  // corner is 9.9 away. The empty box has its right below its left; comparing edges alone would
  // call it a hit, since its numbers lie inside b.
  const Case cases[] = {
      // box / box
      {"boxes overlapping", b, Box{5, 5, 15, 15}, true},
      {"boxes sharing an edge", b, Box{10, 0, 20, 10}, true},
      {"boxes sharing a corner", b, Box{10, 10, 20, 20}, true},
      {"boxes a hair apart", b, Box{10.001, 0, 20, 10}, false},
      {"zero-size box on the edge", b, Box{10, 5, 10, 5}, true},
      {"zero-size box inside", b, Box{3, 3, 3, 3}, true},
      {"zero-width box crossing", b, Box{5, -5, 5, 15}, true},
      {"zero-size box outside", b, Box{11, 5, 11, 5}, false},
      {"empty box", b, Box{6, 6, 4, 4}, false},
      // point
      {"point on an edge", b, Vec2{10, 4}, true},
      {"point on a corner", b, Vec2{0, 0}, true},
      {"point just outside", b, Vec2{-0.001, 4}, false},
      {"same points", Vec2{3, 4}, Vec2{3, 4}, true},
      {"different points", Vec2{3, 4}, Vec2{3, 4.5}, false},
      // segment
      {"segment through a box, ends outside", b, Segment{{-5, 5}, {15, 5}}, true},
      {"segment touching a corner", b, Segment{{10, 10}, {20, 30}}, true},
      {"segment along an edge", b, Segment{{-5, 0}, {15, 0}}, true},
      {"segment passing a corner", b, Segment{{9, -5}, {15, 1}}, false},
      {"segments crossing", Segment{{0, 0}, {10, 10}}, Segment{{0, 10}, {10, 0}}, true},
      {"segments meeting at an end", Segment{{0, 0}, {10, 0}}, Segment{{5, 0}, {5, 10}}, true},
      {"parallel segments", Segment{{0, 0}, {10, 0}}, Segment{{0, 1}, {10, 1}}, false},
      {"segments on one line, overlapping", Segment{{0, 0}, {10, 10}}, Segment{{5, 5}, {20, 20}}, true},
      {"segments on one line, apart", Segment{{0, 0}, {4, 4}}, Segment{{5, 5}, {20, 20}}, false},
      {"point on a segment", Segment{{0, 0}, {10, 10}}, Vec2{7, 7}, true},
      {"point beside a segment", Segment{{0, 0}, {10, 10}}, Vec2{7, 7.1}, false},
      // circle
      {"circle touching an edge", b, Circle{{15, 5}, 5}, true},
      {"circle off a corner", b, Circle{{14, 14}, 5}, false},  // bounds overlap, shapes do not
      {"circle over a corner", b, Circle{{13, 13}, 5}, true},
      {"circle around a box", b, Circle{{5, 5}, 100}, true},
      {"box around a circle", b, Circle{{5, 5}, 1}, true},
      {"circles touching", Circle{{0, 0}, 3}, Circle{{5, 0}, 2}, true},
      {"circles apart", Circle{{0, 0}, 3}, Circle{{5.1, 0}, 2}, false},
      {"circle tangent to a segment", Circle{{0, 0}, 2}, Segment{{-5, 2}, {5, 2}}, true},
      {"circle missing a segment end", Circle{{0, 0}, 2}, Segment{{2, 2}, {5, 5}}, false},
      {"zero-radius circle is a point", Circle{{10, 10}, 0}, b, true},
      {"negative radius is nothing", Circle{{5, 5}, -1}, b, false},
      // turned rectangles: a diamond (square at 45 degrees) of half-diagonal 5*sqrt(2)
      {"diamond reaching into a box", turned({12, 5}, 5, 5, 45), b, true},
      {"diamond beside a box corner", turned({17, 17}, 5, 5, 45), b, false},
      {"diamond tip on a box edge", turned({10 + 5 * 1.4142135623730951, 5}, 5, 5, 45), b, true},
      {"diamond and circle apart", turned({0, 0}, 5, 5, 45), Circle{{6, 6}, 1.5}, false},
      {"turned rectangles crossing", turned({0, 0}, 10, 1, 30), turned({0, 0}, 10, 1, -30), true},
      // nothing
      {"no shape and a box", NoShape{}, b, false},
      {"no shape and no shape", NoShape{}, NoShape{}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(overlap(c.a, c.b), c.hit) << c.what;
    // Both orders must give the same answer, so the label tells which one failed.
    EXPECT_EQ(overlap(c.b, c.a), c.hit) << c.what << " (swapped)";
  }
}

TEST(Overlap, BoundsOfEachShape) {
  EXPECT_EQ(*bounds(Circle{{5, 5}, 2}), (Box{3, 3, 7, 7}));
  // The segment's ends run right to left, so the bounds have to sort them for each axis.
  EXPECT_EQ(*bounds(Segment{{5, 0}, {1, 3}}), (Box{1, 0, 5, 3}));
  const Box diamond = *bounds(OrientedRect{{0, 0}, 1, 1, 45});
  // The tip is at sqrt(2), which comes out of trigonometry, so it is compared with a tolerance.
  EXPECT_NEAR(diamond.right, 1.41421356, 1e-6);
  EXPECT_NEAR(diamond.top, -1.41421356, 1e-6);
  EXPECT_FALSE(bounds(NoShape{}));
  // An inverted box has no bounds at all rather than a box with its sides swapped back.
  EXPECT_FALSE(bounds(Box{1, 1, 0, 0}));
  EXPECT_FALSE(bounds(Circle{{0, 0}, -1}));
}

TEST(Overlap, RotationTurnsCounterClockwiseOnScreen) {
  // y grows downward, so a quarter turn takes "right" to "up" (negative y), exactly.
  const Vec2 up = rotate({1, 0}, 90);
  // Exact comparison is deliberate: the floating-point cosine of a quarter turn is not quite 0,
  // and that remainder would leave abutting shapes slightly overlapping or apart.
  EXPECT_EQ(up, (Vec2{0, -1}));
  EXPECT_EQ(rotate({1, 0}, -90), (Vec2{0, 1}));
  EXPECT_EQ(rotate({2, 3}, 360), (Vec2{2, 3}));
}

}  // namespace

// Probe lines along a row or a column against boxes take a shortcut past the general
// separating-axis test; on a grid of whole and half pixels (where touching is common) and
// for a few slanted lines it must answer exactly as the general test does.
TEST(Overlap, RowAndColumnSegmentsAgreeWithTheGeneralTest) {
  // An ordinary box, one of zero width, one of zero height and an inverted one, so the shortcut
  // must also agree on degenerate and empty boxes.
  const Box boxes[] = {{0, 0, 10, 10}, {2.5, 3, 2.5, 7}, {-4, 6, 12, 6}, {6, 6, 4, 4}};
  int hits = 0, tested = 0;
  for (const Box& b : boxes)
    for (double p = -6; p <= 14; p += 0.5)
      for (double a = -6; a <= 14; a += 1.5)
        for (double len : {0.0, 0.5, 3.0, 9.0, 30.0}) {
          // A row line, the same line reversed, a column line and a slanted one. With length 0 the
          // first three shrink to points and the last becomes a column line of length 2.
          const Segment lines[] = {{{a, p}, {a + len, p}},
                                   {{a + len, p}, {a, p}},
                                   {{p, a}, {p, a + len}},
                                   {{a, p}, {a + len, p + 2}}};
          for (const Segment& s : lines) {
            const bool general =
                fw::collision::detail::polysOverlap(fw::collision::detail::polyOf(s), fw::collision::detail::polyOf(b));
            // Stops at the first disagreement and prints its numbers, as the sweep makes 4 * 41 *
            // 14 * 5 * 4 = 45920 comparisons.
            ASSERT_EQ(overlap(s, b), general) << "segment (" << s.a.x << ", " << s.a.y << ")-(" << s.b.x << ", "
                                              << s.b.y << ") box " << b.left << ", " << b.top << ", " << b.right
                                              << ", " << b.bottom;
            ASSERT_EQ(overlap(b, s), general);
            // The bool adds 0 or 1, so this counts the hits for the check after the loops.
            hits += general;
            ++tested;
          }
        }
  EXPECT_GT(hits, tested / 10);  // the grid meets the boxes often enough to mean something
}
