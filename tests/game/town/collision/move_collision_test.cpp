// The walking sweep: walls of tiles and solid entities stop the walker's box one axis at a
// time, backing off a pixel at a time from the blocked target.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "collision_world.hpp"
#include "game/core/game/obj_game.hpp"
#include "game/town/collision/move_collision.hpp"
#include "game/town/collision/tile_probes.hpp"

namespace g = fw::game;

namespace {

// Row 0 and column 0 are walls, column 3 is a wall in rows 1 and 2, row 4 is the floor.
const std::vector<std::string> kRoom = {
    "####################",  // y 0 .. 15
    "#..#................",  // y 16 .. 31
    "#..#................",  // y 32 .. 47
    "#...................",  // y 48 .. 63
    "####################",  // y 64 .. 79
};

class Sweep : public fw::test::CollisionWorld {
 protected:
  void SetUp() override {
    CollisionWorld::SetUp();
    enter({fw::test::tileLayer("Collision_1", kRoom)});
    layer = rt.layer_get_id("Collision_1");
    mover = rt.create<g::par_entity>(0, 0, "Instances");  // no sprite: it meets nothing itself
    mover->Collider = false;
  }
  // One sweep step at this velocity; answers whether it was blocked.
  bool step(double h, double v, double f = 1) {
    hSpeed = h;
    vSpeed = v;
    return g::sweepWalk(*mover, {hSpeed, vSpeed, yStart, yEnd, xLine}, layer, f);
  }
  void place(double x, double y) {
    mover->x = x;
    mover->y = y;
  }

  int layer = -1;
  g::par_entity* mover = nullptr;
  double hSpeed = 0, vSpeed = 0, yStart = 0, yEnd = 0, xLine = 0;
};

struct WallCase {
  const char* name;
  double x, y, h, v;  // start and velocity per step
  double endX, endY;  // where it stands once blocked
};

class SweepIntoWalls : public Sweep, public ::testing::WithParamInterface<WallCase> {};

// At 1 pixel a step the walker stops where it stands; at 2 it closes up by at most one pixel
// (from an odd start it ends one pixel nearer than it would have got by whole steps).
TEST_P(SweepIntoWalls, StopsShortOfTheWallAndStaysThere) {
  const WallCase& c = GetParam();
  place(c.x, c.y);
  int blockedSteps = 0;
  for (int i = 0; i < 12; ++i) {
    const double bx = mover->x, by = mover->y;
    if (step(c.h, c.v)) {
      ++blockedSteps;
      EXPECT_LE(std::abs(mover->x - bx) + std::abs(mover->y - by), 1.0) << "a blocked step moves at most a pixel";
    }
  }
  EXPECT_GT(blockedSteps, 0);
  EXPECT_DOUBLE_EQ(mover->x, c.endX);
  EXPECT_DOUBLE_EQ(mover->y, c.endY);
}

INSTANTIATE_TEST_SUITE_P(
    Walls, SweepIntoWalls,
    ::testing::Values(WallCase{"RightAt1", 40, 30, 1, 0, 44, 30}, WallCase{"RightAt2", 40, 30, 2, 0, 44, 30},
                      WallCase{"RightAt2ClosesTheLastPixel", 41, 30, 2, 0, 44, 30},
                      WallCase{"LeftAt1", 24, 30, -1, 0, 20, 30}, WallCase{"LeftAt2", 25, 30, -2, 0, 20, 30},
                      WallCase{"UpAt1", 24, 28, 0, -1, 24, 23}, WallCase{"UpAt2", 24, 28, 0, -2, 24, 23},
                      WallCase{"DownAt1", 24, 56, 0, 1, 24, 63}, WallCase{"DownAt2", 24, 58, 0, 2, 24, 63}),
    [](const ::testing::TestParamInfo<WallCase>& i) { return std::string(i.param.name); });

// The axes are independent: walking diagonally into a wall keeps the other axis going.
TEST_F(Sweep, ADiagonalWalkSlidesAlongAWall) {
  const double d = std::sqrt(0.5);
  place(60, 63);  // a pixel above the floor (it starts at 64)
  EXPECT_FALSE(step(d, d));
  EXPECT_TRUE(step(d, d));
  EXPECT_TRUE(step(d, d));
  EXPECT_DOUBLE_EQ(mover->y, 63 + d) << "it went as far as the floor lets it";
  EXPECT_NEAR(mover->x, 60 + 3 * d, 1e-9) << "and kept going sideways";
  EXPECT_DOUBLE_EQ(vSpeed, 0) << "the blocked axis ends at 0";
  EXPECT_DOUBLE_EQ(hSpeed, d);

  place(44, 30);  // against the wall on the right
  EXPECT_TRUE(step(d, d));
  EXPECT_DOUBLE_EQ(mover->x, 44);
  EXPECT_NEAR(mover->y, 30 + d, 1e-9);
}

// A box whose leading edge is already inside a wall goes no further in, but can leave.
TEST_F(Sweep, ABoxAlreadyInAWallCanOnlyLeaveIt) {
  place(46, 30);  // its right edge, 49.5, is inside the wall that starts at 48
  step(1, 0);
  EXPECT_DOUBLE_EQ(mover->x, 46);
  step(2, 0);
  EXPECT_DOUBLE_EQ(mover->x, 46);
  step(-1, 0);
  EXPECT_DOUBLE_EQ(mover->x, 45);
  place(24, 66);  // feet in the floor
  step(0, 1);
  EXPECT_DOUBLE_EQ(mover->y, 66);
  step(0, -1);
  EXPECT_DOUBLE_EQ(mover->y, 65);
}

TEST_F(Sweep, TheProbeEdgesAreTheLeadingSideOfTheBox) {
  place(100, 40);
  step(1, 0);
  EXPECT_DOUBLE_EQ(xLine, 103.5);
  EXPECT_DOUBLE_EQ(yStart, 33);
  EXPECT_DOUBLE_EQ(yEnd, 40);
  place(100, 40);
  step(-1, 0);
  EXPECT_DOUBLE_EQ(xLine, 100 - 3.5);
  place(100, 40);
  step(0, 1);
  EXPECT_DOUBLE_EQ(xLine, 100) << "standing still horizontally: the middle";
}

// A solid entity blocks like a wall; a non-solid one is walked through and changes nothing
// about where the solid one stops the walker.
TEST_F(Sweep, SolidEntitiesBlockAndOthersAreWalkedThrough) {
  entityAt(128, 16, true);
  entityAt(112, 16, false);
  place(100, 30);
  bool blocked = false;
  for (int i = 0; i < 40; ++i) blocked = step(1, 0) || blocked;
  EXPECT_TRUE(blocked);
  EXPECT_DOUBLE_EQ(mover->x, 124);

  entityAt(160, 48, true);
  place(168, 40);
  for (int i = 0; i < 12; ++i) step(0, 1);
  EXPECT_DOUBLE_EQ(mover->y, 47);
  for (int i = 0; i < 3; ++i) step(0, -1);
  EXPECT_DOUBLE_EQ(mover->y, 44) << "free to walk away";

  place(100, 160);  // below the layer's last row: nothing there
  EXPECT_FALSE(step(1, 1));
}

// A stalled frame's factor is held at 3, and at 3 the fastest walker (2 pixels per frame unit)
// cannot jump a 16-pixel wall; a factor of 12 would carry it through.
TEST_F(Sweep, TheClampedFrameFactorCannotCarryAWalkerThroughAWall) {
  rt.setFixedStep(false);
  const std::pair<double, double> frames[] = {{1e6 / 60, 1}, {1e6 / 30, 2}, {1e6 / 20, 3}, {1e6 / 4, 3}, {5e6, 3}};
  for (auto [micros, factor] : frames) {
    rt.setFrameMicros(micros);
    EXPECT_NEAR(g::frameFactor(rt), factor, 1e-9) << micros;
  }
  for (double x = 36; x <= 44; x += 0.5) {
    place(x, 30);
    for (int i = 0; i < 4; ++i) step(2, 0, g::kMaxFrameFactor);
    EXPECT_LT(mover->x + 3.5, 48) << "from " << x;
  }
  place(40, 30);
  step(2, 0, 12);
  EXPECT_GT(mover->x, 60) << "unclamped, the same step passes the wall";
}

// The probes test both ends and the middle of an edge; outside the layer and without a
// layer nothing is solid.
TEST_F(Sweep, ProbesTestBothEndsAndTheMiddle) {
  struct Case {
    double at, a, b;
    bool h, solid;
  };
  const Case cases[] = {
      {20, 20, 40, true, false},    // row 1 at x 20, 30, 40: free (the walls are 0 .. 15, 48 .. 63)
      {20, 40, 56, true, true},     // the far end is in the wall
      {20, 30, 70, true, true},     // only the middle (50) is in the wall
      {56, 8, 60, false, true},     // column 3: the top end is in row 0
      {56, 50, 60, false, false},   // column 3 in row 3: free
      {-5, 10, 40, true, false},    // above the layer
      {20, 400, 500, true, false},  // right of the layer
  };
  for (const Case& c : cases) {
    const bool got = c.h ? g::tilemap_get_at_h_line(c.at, c.a, c.b, layer) : g::tilemap_get_at_v_line(c.at, c.a, c.b, layer);
    EXPECT_EQ(got, c.solid) << (c.h ? "h " : "v ") << c.at << " " << c.a << ".." << c.b;
  }
  EXPECT_FALSE(g::tilemap_get_at_h_line(8, 0, 300, -1));
  EXPECT_FALSE(g::tilemap_get_at_v_line(std::nan(""), 0, 300, layer));
}

}  // namespace
