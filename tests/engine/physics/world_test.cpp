#include "engine/physics/world.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/physics_fixture.hpp"

namespace fw::physics {
namespace {

using testing::addCup;
using testing::drinkSettings;
using testing::run;

TEST(PhysicsWorld, StepsTwoFixedUpdatesWithTheRoomSettings) {
  World w(drinkSettings());
  EXPECT_EQ(w.subSteps(), 2);
  EXPECT_DOUBLE_EQ(w.subStepSeconds(), 1.0 / 120);
  EXPECT_EQ(w.settings().velocityIterations, 20);
  EXPECT_EQ(w.settings().positionIterations, 8);
  // A free body falls under (0, 5) m/s^2: after one second about 2.5 m = 80 px.
  BodyDef bd;
  bd.position = {0, 0};
  BodyId b = w.createBody(bd);
  ASSERT_TRUE(w.addCircle(b, {0, 0}, 4));
  run(w, 60);
  EXPECT_NEAR(w.position(b).y, 80, 2);
  EXPECT_NEAR(w.velocity(b).y, 5 / 0.03125, 1);
}

TEST(PhysicsWorld, BodyIdsKeepTheirGenerationAfterDeletes) {
  World w;
  BodyId a = w.createBody({}), b = w.createBody({}), c = w.createBody({});
  w.setTransform(c, {7, 9}, 0);
  EXPECT_TRUE(w.destroyBody(b));
  EXPECT_FALSE(w.destroyBody(b));  // already gone
  EXPECT_FALSE(w.exists(b));
  EXPECT_TRUE(w.exists(a));
  EXPECT_EQ(w.position(c).x, 7);  // the moved record still answers for c
  BodyId d = w.createBody({});    // takes b's slot, with a new generation
  EXPECT_EQ(d.slot(), b.slot());
  EXPECT_FALSE(d == b);
  EXPECT_FALSE(w.exists(b));
  EXPECT_FALSE(w.addCircle(b, {0, 0}, 2));
  EXPECT_EQ(w.bodyCount(), 3u);
}

TEST(PhysicsWorld, MovedBodyReachesItsTargetEachStepAndPushesWhatItSweeps) {
  World w(drinkSettings());
  BodyDef floorDef;
  floorDef.kind = BodyKind::Static;
  floorDef.position = {0, 100};
  w.addBox(w.createBody(floorDef), {0, 0}, 200, 4);
  BodyDef ball;
  ball.position = {20, 90};
  BodyId b = w.createBody(ball);
  w.addCircle(b, {0, 0}, 5);
  BodyDef paddleDef;
  paddleDef.kind = BodyKind::Moved;
  paddleDef.position = {0, 90};
  BodyId paddle = w.createBody(paddleDef);
  w.addBox(paddle, {0, 0}, 1.5f, 8);  // 3 px thin
  run(w, 30);  // the ball settles on the floor
  // A jump of 40 px in one game step: driven by velocity, the paddle hits the ball.
  w.setTarget(paddle, {40, 90});
  w.stepFrame();
  EXPECT_FLOAT_EQ(w.position(paddle).x, 40);
  EXPECT_FLOAT_EQ(w.velocity(paddle).x, 0);
  run(w, 10);
  EXPECT_GT(w.position(b).x, 40);  // pushed ahead, not jumped over
}

struct CircleCase {
  const char* name;
  Vec centre;
  float radius;
  int expected;
};

class BodiesMeetingCircle : public ::testing::TestWithParam<CircleCase> {};

TEST_P(BodiesMeetingCircle, TestsTheBoxesOfTheBodiesPieces) {
  World w;
  BodyDef d;
  d.kind = BodyKind::Static;
  d.position = {100, 100};
  d.tag = 42;
  BodyId box = w.createBody(d);
  w.addBox(box, {0, 0}, 10, 10);  // box 90..110
  w.addBox(box, {0, 30}, 5, 5);   // a second piece below, 125..135
  std::vector<BodyId> out;
  const CircleCase& c = GetParam();
  w.bodiesMeetingCircle(c.centre, c.radius, out);
  ASSERT_EQ(static_cast<int>(out.size()), c.expected);
  if (c.expected) {
    EXPECT_TRUE(out[0] == box);
    EXPECT_EQ(w.tag(out[0]), 42);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BodiesMeetingCircle,
                         ::testing::Values(CircleCase{"inside", {100, 100}, 3, 1},
                                           CircleCase{"touching_edge", {113, 100}, 3, 1},
                                           CircleCase{"just_off_edge", {113.5f, 100}, 3, 0},
                                           // Near the box corner but off the circle's reach diagonally.
                                           CircleCase{"diagonal_off_corner", {87.5f, 87.5f}, 3, 0},
                                           CircleCase{"diagonal_on_corner", {88, 88}, 3, 1},
                                           // Between the two pieces: each piece's box counts.
                                           CircleCase{"between_the_pieces", {100, 118}, 1, 0},
                                           CircleCase{"on_the_second_piece_once", {100, 130}, 20, 1},
                                           CircleCase{"zero_radius_inside", {105, 105}, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fw::physics
