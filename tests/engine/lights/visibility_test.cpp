// Visibility polygons and the edge index: pure geometry, no GL.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/lights/edge_index.hpp"
#include "engine/lights/handles.hpp"
#include "engine/lights/visibility.hpp"

namespace fw::lights {
namespace {

const Box kBox{0, 0, 100, 100};
const Vec2 kCentre{50, 50};

// Four edges laid end to end, each corner being the end of one and the start of the next, so a ray
// through a corner touches two edges at once.
std::vector<Segment> square(double x0, double y0, double x1, double y1) {
  return {{{x0, y0}, {x1, y0}}, {{x1, y0}, {x1, y1}}, {{x1, y1}, {x0, y1}}, {{x0, y1}, {x0, y0}}};
}

struct SeenCase {
  const char* name;
  std::vector<Segment> edges;
  Vec2 light;
  Vec2 probe;
  bool lit;
};

class Visibility : public ::testing::TestWithParam<SeenCase> {};

TEST_P(Visibility, ProbeLitOrShadowed) {
  const SeenCase& c = GetParam();
  const auto poly = visibilityPolygon(c.light, kBox, c.edges);
  ASSERT_GE(poly.size(), 3u);
  EXPECT_EQ(fanContains(c.light, poly, c.probe), c.lit) << c.name;
}

// The wall cases turn on where the line from light to probe crosses x = 70. The probe (75, 5) is
// reached through (70, 14), past the end at y = 20, while (90, 50) is reached through (70, 50),
// inside the wall. The desk's probe (95, 95) lies exactly behind the corner (60, 60). Test names
// come from the index, because gtest takes only letters, digits and underscores there and the case
// names hold spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, Visibility,
    ::testing::Values(
        SeenCase{"open floor: the whole box", {}, kCentre, {2, 2}, true},
        SeenCase{"open floor: the far corner", {}, kCentre, {99, 99}, true},
        SeenCase{"behind a wall", {{{70, 20}, {70, 80}}}, kCentre, {90, 50}, false},
        SeenCase{"beside the wall's end", {{{70, 20}, {70, 80}}}, kCentre, {75, 5}, true},
        SeenCase{"in front of the wall", {{{70, 20}, {70, 80}}}, kCentre, {65, 50}, true},
        SeenCase{"a wall crossing the box's border", {{{70, -50}, {70, 60}}}, kCentre, {90, 10}, false},
        SeenCase{"an edge through the light casts no shadow", {{{20, 50}, {80, 50}}}, kCentre, {50, 90}, true},
        SeenCase{"an edge through the light, the other side", {{{20, 50}, {80, 50}}}, kCentre, {50, 10}, true},
        SeenCase{"shared end points: nothing inside a closed desk", square(60, 60, 80, 80), kCentre, {70, 70},
                 false},
        SeenCase{"shared end points: no leak through the corner", square(60, 60, 80, 80), kCentre, {95, 95},
                 false},
        SeenCase{"shared end points: beside the desk", square(60, 60, 80, 80), kCentre, {95, 55}, true},
        SeenCase{"an edge of length 0 blocks nothing", {{{70, 50}, {70, 50}}}, kCentre, {90, 50}, true},
        SeenCase{"edges outside the box are ignored", {{{150, 0}, {150, 100}}}, kCentre, {99, 50}, true}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(VisibilityPolygon, OpenFloorIsTheBoxAndRunsInAngleOrder) {
  const auto poly = visibilityPolygon(kCentre, kBox, {});
  ASSERT_GE(poly.size(), 4u);
  // atan2 answers from -pi to pi, so -10 lets any first point pass. After it the angle may not
  // fall back by more than 1e-3, which means the list must begin at the -pi end and not wrap
  // midway.
  double prev = -10;
  for (const Vec2& p : poly) {
    EXPECT_TRUE(p.x <= 1e-6 || p.x >= 100 - 1e-6 || p.y <= 1e-6 || p.y >= 100 - 1e-6) << p.x << "," << p.y;
    const double a = std::atan2(p.y - 50, p.x - 50);
    EXPECT_GE(a, prev - 1e-3);
    prev = a;
  }
}

TEST(VisibilityPolygon, ALightOutsideItsBoxSeesNothing) {
  EXPECT_TRUE(visibilityPolygon({150, 50}, kBox, {}).empty());
}

TEST(VisibilityPolygon, TheShadowTurnsAtTheWallsEnds) {
  // The polygon's outline runs along the wall between its two ends, so both are corners.
  const auto poly = visibilityPolygon(kCentre, kBox, {{{70, 20}, {70, 80}}});
  auto has = [&](Vec2 q) {
    for (const Vec2& p : poly)
      if (std::fabs(p.x - q.x) < 1e-3 && std::fabs(p.y - q.y) < 1e-3) return true;
    return false;
  };
  EXPECT_TRUE(has({70, 20}));
  EXPECT_TRUE(has({70, 80}));
}

TEST(EdgeMerge, TileSidesInALineBecomeOneEdge) {
  // Three wall tiles' top sides, running the same way, plus one running back.
  const auto merged = mergeCollinear({{{0, 0}, {16, 0}},
                                      {{16, 0}, {32, 0}},
                                      {{32, 0}, {48, 0}},
                                      {{48, 16}, {32, 16}},
                                      {{32, 16}, {16, 16}},
                                      {{5, 5}, {6, 6}},
                                      {{7, 7}, {7, 7}}});
  // Seven segments become three: 0 to 48 along y = 0, 48 back to 16 along y = 16, and the lone
  // diagonal. The one from (7, 7) to itself has no length and is dropped.
  ASSERT_EQ(merged.size(), 3u);
  int longTop = 0, longBottom = 0, diagonal = 0;
  for (const Segment& s : merged) {
    // Counting lets the result come in any order, while comparing a and b separately holds each
    // merged edge to the direction of its parts.
    if (s.a == Vec2{0, 0} && s.b == Vec2{48, 0}) ++longTop;
    if (s.a == Vec2{48, 16} && s.b == Vec2{16, 16}) ++longBottom;
    if (s.a == Vec2{5, 5}) ++diagonal;
  }
  EXPECT_EQ(longTop, 1);
  EXPECT_EQ(longBottom, 1);
  EXPECT_EQ(diagonal, 1);
}

TEST(EdgeMerge, GapsAndOppositeDirectionsStayApart) {
  // The first two leave a gap from 16 to 32, and the third covers the first's stretch backwards,
  // so no pair may join.
  const auto merged = mergeCollinear({{{0, 0}, {16, 0}}, {{32, 0}, {48, 0}}, {{16, 0}, {0, 0}}});
  EXPECT_EQ(merged.size(), 3u);
}

TEST(EdgeIndexQuery, AnswersEachNearEdgeOnceAndNoFarOne) {
  EdgeIndex index(16);
  std::vector<Segment> edges;
  for (int i = 0; i < 40; ++i) edges.push_back({{i * 16.0 + 3, 0}, {i * 16.0 + 3, 200}});  // vertical, 16 apart
  edges.push_back({{0, 300}, {640, 300}});  // long, crossing many cells
  index.build(edges);
  std::vector<Segment> out;
  // The long edge passes through the full 40 px width of this box, yet must come back once, not
  // once for each cell it crosses.
  index.query(Box{100, 250, 140, 310}, out);
  EXPECT_EQ(out.size(), 1u);  // only the long one reaches that far down
  out.clear();
  index.query(Box{100, 0, 140, 40}, out);
  EXPECT_EQ(out.size(), 2u);  // x = 115 and 131; 99 and 147 lie outside
  out.clear();
  index.query(Box{1000, 1000, 1100, 1100}, out);
  EXPECT_TRUE(out.empty());
}

TEST(Handles, AStaleHandleReachesNothingEvenWhenItsSlotIsReused) {
  SlotPool<int, LightTag> pool;
  const LightId a = pool.add(1);
  ASSERT_TRUE(pool.remove(a));
  const LightId b = pool.add(2);
  // The slot is the same, so what tells a from b must be another part of the handle; without it a
  // would reach the value 2.
  EXPECT_EQ(a.slot, b.slot);
  EXPECT_EQ(pool.get(a), nullptr);
  EXPECT_FALSE(pool.remove(a));
  ASSERT_NE(pool.get(b), nullptr);
  EXPECT_EQ(*pool.get(b), 2);
  EXPECT_EQ(LightId::fromReal(b.real()), b);
  EXPECT_FALSE(LightId::fromReal(-4).valid());
  EXPECT_EQ(pool.get(LightId{}), nullptr);
}

}  // namespace
}  // namespace fw::lights
