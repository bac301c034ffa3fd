// What is left of a rectangle of pixels once others are taken out of it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/gfx/pixel_rects.hpp"

namespace fw::gfx {
namespace {

// Pixel by pixel over a small grid: the pieces are disjoint, lie in the base, and hold every
// pixel of the base that no cut holds. With `allCuts` false (a cut was passed over) they may
// also hold cut pixels, but never miss an uncut one.
void expectExactCover(const PixelRect& base, const std::vector<PixelRect>& cuts, const std::vector<PixelRect>& pieces,
                      bool allCuts = true) {
  auto inside = [](const PixelRect& r, int x, int y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; };
  for (int y = -2; y < 24; ++y)
    for (int x = -2; x < 24; ++x) {
      int holders = 0;
      for (const PixelRect& p : pieces) holders += inside(p, x, y) ? 1 : 0;
      bool cut = false;
      for (const PixelRect& c : cuts) cut = cut || inside(c, x, y);
      const bool kept = inside(base, x, y) && !cut;
      ASSERT_LE(holders, 1) << "pieces overlap at " << x << "," << y;
      if (!inside(base, x, y)) {
        ASSERT_EQ(holders, 0) << "outside the base at " << x << "," << y;
      }
      if (kept) {
        ASSERT_EQ(holders, 1) << "missing " << x << "," << y;
      }
      if (allCuts && cut) {
        ASSERT_EQ(holders, 0) << "cut pixel kept at " << x << "," << y;
      }
    }
  for (const PixelRect& p : pieces) EXPECT_FALSE(p.empty());
}

struct Case {
  const char* name;
  PixelRect base;
  std::vector<PixelRect> cuts;
  std::size_t pieces;
};

TEST(SubtractRects, PiecesHoldExactlyWhatTheCutsLeave) {
  const Case cases[] = {
      {"no cuts", {2, 3, 10, 8}, {}, 1},
      {"a cut elsewhere", {2, 3, 10, 8}, {{15, 15, 4, 4}}, 1},
      {"a cut touching the edge only", {2, 3, 10, 8}, {{12, 3, 4, 8}}, 1},
      {"an empty cut", {2, 3, 10, 8}, {{4, 4, 0, 5}}, 1},
      {"a hole in the middle", {0, 0, 20, 20}, {{5, 6, 4, 3}}, 4},
      {"the top band", {0, 0, 20, 20}, {{-3, -3, 30, 8}}, 1},
      {"a corner", {0, 0, 20, 20}, {{15, 15, 10, 10}}, 2},
      {"a column through it", {0, 0, 20, 20}, {{8, -1, 3, 30}}, 2},
      {"two cuts overlapping each other", {0, 0, 20, 20}, {{2, 2, 10, 10}, {6, 6, 10, 10}}, 7},
      {"cuts that leave a frame", {0, 0, 20, 20}, {{1, 1, 18, 9}, {1, 10, 18, 9}}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<PixelRect> out;
    subtractRects(c.base, c.cuts, 8, out);
    EXPECT_EQ(out.size(), c.pieces);
    expectExactCover(c.base, c.cuts, out);
  }
}

TEST(SubtractRects, NothingLeft) {
  std::vector<PixelRect> out{{1, 1, 1, 1}};
  subtractRects({2, 2, 6, 6}, std::vector<PixelRect>{{0, 0, 10, 10}}, 8, out);
  EXPECT_TRUE(out.empty());
  // Two cuts that only together cover it all.
  subtractRects({2, 2, 6, 6}, std::vector<PixelRect>{{2, 2, 3, 6}, {5, 2, 3, 6}}, 8, out);
  EXPECT_TRUE(out.empty());
  // An empty base stays empty, cuts or none.
  subtractRects({4, 4, 0, 3}, {}, 8, out);
  EXPECT_TRUE(out.empty());
}

TEST(SubtractRects, ACutThatWouldMakeTooManyPiecesIsPassedOver) {
  // Each hole makes four pieces of one: the second hole would need seven, the third eleven.
  const std::vector<PixelRect> holes = {{2, 2, 2, 2}, {8, 8, 2, 2}, {14, 14, 2, 2}, {0, 0, 20, 1}};
  std::vector<PixelRect> out;
  subtractRects({0, 0, 20, 20}, holes, 4, out);
  ASSERT_LE(out.size(), 4u);
  // The first hole is taken out, the two that would split further are passed over, and the
  // top band, which only shortens a piece, is still taken out after them.
  expectExactCover({0, 0, 20, 20}, {holes[0], holes[3]}, out);
  subtractRects({0, 0, 20, 20}, holes, 8, out);
  EXPECT_LE(out.size(), 8u);
  expectExactCover({0, 0, 20, 20}, {holes[0], holes[1], holes[3]}, out);
  // A cap below one still keeps the base whole when no cut fits.
  subtractRects({0, 0, 20, 20}, holes, 0, out);
  EXPECT_EQ(out, (std::vector<PixelRect>{{0, 1, 20, 19}}));
}

TEST(SubtractRects, ACutThatSparesTooLittlePerPieceIsPassedOver) {
  std::vector<PixelRect> out;
  // A 2 x 2 hole adds three pieces for 4 pixels; the top band adds none; the corner block
  // adds one for 48.
  const std::vector<PixelRect> cuts = {{8, 8, 2, 2}, {0, 0, 20, 1}, {0, 12, 6, 8}};
  subtractRects({0, 0, 20, 20}, cuts, 8, out, 2);
  expectExactCover({0, 0, 20, 20}, {cuts[1], cuts[2]}, out);
  // The corner block (48 pixels, one more piece) is worth it at 48 a piece, not at 49.
  subtractRects({0, 0, 20, 20}, std::vector<PixelRect>{cuts[2]}, 8, out, 48);
  EXPECT_EQ(out.size(), 2u);
  subtractRects({0, 0, 20, 20}, std::vector<PixelRect>{cuts[2]}, 8, out, 49);
  EXPECT_EQ(out, (std::vector<PixelRect>{{0, 0, 20, 20}}));
  // Taking a piece out whole never adds one, however little it spares.
  subtractRects({0, 0, 20, 20}, std::vector<PixelRect>{{0, 0, 20, 19}, {0, 19, 20, 1}}, 8, out, 1000);
  EXPECT_TRUE(out.empty());
}

TEST(SubtractRects, Intersect) {
  EXPECT_EQ(intersect({0, 0, 10, 10}, {5, -2, 10, 4}), (PixelRect{5, 0, 5, 2}));
  EXPECT_TRUE(intersect({0, 0, 10, 10}, {10, 0, 3, 3}).empty());
  EXPECT_TRUE(intersect({0, 0, 10, 10}, {3, 3, 0, 2}).empty());
}

}  // namespace
}  // namespace fw::gfx
