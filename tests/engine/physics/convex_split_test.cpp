/*
 * Checks splitConvex by what its pieces must satisfy rather than by where it cuts: each is convex,
 * within the vertex limit and counterclockwise, and together their area equals the outline's. The
 * cases feed one parameterised test with simple, concave, many-sided and degenerate outlines, and
 * the expected areas are worked out apart from the splitter.
 */
#include "engine/physics/convex_split.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace fw::physics {
namespace {

float totalArea(const std::vector<std::vector<Vec>>& pieces) {
  float a = 0;
  // Signed, so a clockwise piece would lower the total instead of being counted as area.
  for (const auto& p : pieces) a += signedArea(p);
  return a;
}

struct SplitCase {
  const char* name;
  std::vector<Vec> outline;
  float area;
  // A range, since several cuts can be right. 0 and 0 means the outline encloses no area and gives
  // no piece, so the loop over pieces checks nothing and the total is 0.
  int minPieces, maxPieces;
};

class SplitConvex : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitConvex, PiecesAreConvexSmallAndCoverTheOutline) {
  const SplitCase& c = GetParam();
  auto pieces = splitConvex(c.outline);
  EXPECT_GE(static_cast<int>(pieces.size()), c.minPieces);
  EXPECT_LE(static_cast<int>(pieces.size()), c.maxPieces);
  for (const auto& p : pieces) {
    EXPECT_TRUE(isConvex(p));
    EXPECT_LE(p.size(), static_cast<std::size_t>(kMaxPieceVertices));
    EXPECT_GT(signedArea(p), 0);  // counterclockwise whichever way the outline ran
  }
  EXPECT_NEAR(totalArea(pieces), c.area, 1e-2f);
}

std::vector<Vec> circleOutline(int n, float r) {
  std::vector<Vec> o;
  for (int i = 0; i < n; ++i) {
    float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
    o.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return o;
}

// n triangles from the centre, each r * r * sin(2 pi / n) / 2: for 16 sides and radius 10 about
// 306, against 314 for the full circle.
float regularArea(int n, float r) { return 0.5f * static_cast<float>(n) * r * r * std::sin(6.2831853f / static_cast<float>(n)); }

INSTANTIATE_TEST_SUITE_P(
    Outlines, SplitConvex,
    ::testing::Values(SplitCase{"box", {{0, 0}, {10, 0}, {10, 4}, {0, 4}}, 40, 1, 1},
                      SplitCase{"box_clockwise", {{0, 0}, {0, 4}, {10, 4}, {10, 0}}, 40, 1, 1},
                      // A U-shaped cup cross-section: concave, needs at least three pieces.
                      SplitCase{"u_shape",
                                {{0, 0}, {4, 0}, {4, 20}, {16, 20}, {16, 0}, {20, 0}, {20, 24}, {0, 24}},
                                4 * 20 * 2 + 20 * 4, 2, 6},
                      SplitCase{"l_shape", {{0, 0}, {4, 0}, {4, 8}, {12, 8}, {12, 12}, {0, 12}}, 4 * 8 + 12 * 4, 2, 2},
                      // Sixteen-sided round body: convex but over the vertex limit.
                      SplitCase{"sixteen_gon", circleOutline(16, 10), regularArea(16, 10), 2, 4},
                      SplitCase{"repeated_and_collinear_points", {{0, 0}, {5, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}},
                                100, 1, 1},
                      SplitCase{"degenerate_line", {{0, 0}, {5, 0}, {10, 0}}, 0, 0, 0},
                      SplitCase{"two_points", {{0, 0}, {5, 5}}, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fw::physics
