// Move-and-slide: whole-pixel steps from accumulated speeds, the one-pixel nudge, the corner
// slip toward the nearest opening, the stuck escape and the eased draw position. Most cases
// give the record a test over a small map of blocked pixels (the owner as a point); the last
// ones use the default test against real entities.
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/runtime/assets.hpp"
#include "game/shop/business/seat_props.hpp"
#include "game/shop/business/use_tdmc.hpp"
#include "tests/support/game_world.hpp"

using namespace fw::game;

namespace {

// Blocked pixels: rectangles [x0, x1] x [y0, y1], edges included.
struct Blocks {
  std::vector<std::array<int, 4>> rects;
  bool at(double x, double y) const {
    for (const auto& r : rects)
      if (x >= r[0] && x <= r[2] && y >= r[1] && y <= r[3]) return true;
    return false;
  }
};

class MoveAndSlide : public fw::test::GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    addRoom("room_other");
    ASSERT_TRUE(rt.start(room("room_other")));
  }
  // An owner at (x, y) with a record over `blocks`, every probe it makes logged.
  TdmcRecord recordAt(double x, double y) {
    owner = rt.create<obj_chair>(x, y, "Instances");
    return use_tdmc(*owner, [this](double px, double py) {
      probes.emplace_back(px, py);
      return blocks.at(px, py);
    });
  }
  Blocks blocks;
  std::vector<std::pair<double, double>> probes;
  obj_chair* owner = nullptr;
};

TEST_F(MoveAndSlide, TheRecordStartsWithItsDefaults) {
  owner = rt.create<obj_chair>(12, 34, "Instances");
  const TdmcRecord r = use_tdmc(*owner);
  EXPECT_EQ(r.drawX, 12);
  EXPECT_EQ(r.drawY, 34);
  EXPECT_EQ(r.cornerSlip, 9999);
  EXPECT_EQ(r.cornerSlipSpeedFactor, 3);
  EXPECT_EQ(r.spriteCatchupFactor, 0.2);
  EXPECT_EQ(r.owner, owner->id());
  EXPECT_EQ(r.againstWall.hori, 0);
  EXPECT_EQ(r.againstWall.vert, 0);
  EXPECT_EQ(r.xSpdLeft, 0);
  EXPECT_EQ(r.addX, 1);
  EXPECT_FALSE(r.ignoreCollision);
}

TEST_F(MoveAndSlide, ThreeTenthsOfAPixelMoveThePixelOnTheFourthCall) {
  TdmcRecord r = recordAt(10, 10);
  std::vector<double> xs;
  for (int i = 0; i < 4; ++i) {
    r.xSpdYSpd(0.3, 0);
    xs.push_back(owner->x);
  }
  EXPECT_EQ(xs, (std::vector<double>{10, 10, 10, 11}));
  EXPECT_NEAR(r.xSpdLeft, 0.2, 1e-9);
  EXPECT_EQ(owner->y, 10);
}

TEST_F(MoveAndSlide, ADiagonalRequestWalksAStaircaseXFirst) {
  TdmcRecord r = recordAt(0, 0);
  r.xSpdYSpd(2, 1);
  // The stuck test at the start, then one probe per pixel: x, y, x.
  const std::vector<std::pair<double, double>> want{{0, 0}, {1, 0}, {1, 1}, {2, 1}};
  EXPECT_EQ(probes, want);
  EXPECT_EQ(owner->x, 2);
  EXPECT_EQ(owner->y, 1);
}

TEST_F(MoveAndSlide, SpeedZeroEasesTheDrawPositionAndWalksASlideStillOwed) {
  TdmcRecord r = recordAt(10, 10);
  r.xSpdLeft = 0.5;
  r.xSpdYSpd(0, 0);
  EXPECT_EQ(owner->x, 10);
  EXPECT_EQ(r.againstWall.hori, 0);
  EXPECT_EQ(r.againstWall.vert, 0);
  // The owner jumps 10 pixels: the drawing follows by a fifth of the gap, then of the rest.
  owner->x = 20;
  r.xSpdYSpd(0, 0);
  EXPECT_DOUBLE_EQ(r.drawX, 12);
  r.xSpdYSpd(0, 0);
  EXPECT_DOUBLE_EQ(r.drawX, 13.6);
  // A slide owed from an earlier call is walked by a call that asks for nothing.
  r.ySpdLeft = -3;
  r.xSpdYSpd(0, 0);
  EXPECT_EQ(owner->y, 7);
}

struct WallCase {
  const char* name;
  std::vector<std::array<int, 4>> blocks;
  int cornerSlip;
  double x, y;                 // after the first call (pushing right by 1)
  int hori, vert;
  double yLeft;                // what the first call leaves owed on y
  double nextX, nextY;         // after a second call pushing right
};

class MoveAndSlideWalls : public MoveAndSlide, public ::testing::WithParamInterface<WallCase> {};

TEST_P(MoveAndSlideWalls, PushingRightFromTen) {
  const WallCase& c = GetParam();
  blocks.rects = c.blocks;
  TdmcRecord r = recordAt(10, 10);
  r.cornerSlip = c.cornerSlip;
  r.xSpdYSpd(1, 0);
  EXPECT_EQ(owner->x, c.x);
  EXPECT_EQ(owner->y, c.y);
  EXPECT_EQ(r.againstWall.hori, c.hori);
  EXPECT_EQ(r.againstWall.vert, c.vert);
  EXPECT_DOUBLE_EQ(r.ySpdLeft, c.yLeft);
  r.xSpdYSpd(1, 0);
  EXPECT_EQ(owner->x, c.nextX);
  EXPECT_EQ(owner->y, c.nextY);
}

INSTANTIATE_TEST_SUITE_P(
    Walls, MoveAndSlideWalls,
    ::testing::Values(
        // Clear one pixel higher: lifted a pixel, the x pixel spent, on to the right next time.
        WallCase{"OnePixelLift", {{11, 10, 11, 30}}, 9999, 10, 9, 1, 0, 0, 11, 9},
        // Openings 4 above and 4 below: up wins the tie, 3 owed upward, walked next call
        // (the next push right is blocked again and owes another slide).
        WallCase{"OpeningsFourAway", {{11, 7, 11, 13}}, 9999, 10, 10, 1, 0, -3, 10, 7},
        // Nothing free within the slip distance: nothing is owed.
        WallCase{"NoOpeningInReach", {{11, -100, 11, 100}}, 50, 10, 10, 1, 0, 0, 10, 10},
        // The nearest opening below wins over a farther one above.
        WallCase{"NearerBelow", {{11, 0, 11, 12}}, 9999, 10, 10, 1, 0, 3, 10, 13}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoveAndSlide, IgnoringCollisionsMovesEveryPixelButStillEscapesFirst) {
  blocks.rects = {{11, 0, 20, 20}};
  TdmcRecord r = recordAt(10, 10);
  r.ignoreCollision = true;
  r.xSpdYSpd(3, 0);
  EXPECT_EQ(owner->x, 13);  // through the block
  // Inside it, the next call first gets out (the nearest free column is 10, up-left first).
  r.xSpdYSpd(0, 0);
  EXPECT_FALSE(blocks.at(owner->x, owner->y));
}

TEST_F(MoveAndSlide, TheEscapeTakesTheFirstFreePlaceColumnByColumnAndSaysTheRing) {
  const double sx = 50, sy = 50;
  TdmcRecord r = recordAt(sx, sy);
  // Everything near is blocked but two neighbours; the left column comes first.
  r.placeMeeting = [&](double x, double y) {
    if (x == sx - 1 && y == sy + 1) return false;
    if (x == sx + 1 && y == sy - 1) return false;
    return std::abs(x - sx) <= 5 && std::abs(y - sy) <= 5;
  };
  fw::log::LogCapture cap;
  r.xSpdYSpd(0, 0);
  EXPECT_EQ(owner->x, sx - 1);
  EXPECT_EQ(owner->y, sy + 1);
  EXPECT_TRUE(cap.contains("Got the F out after 1 iterations"));
}

TEST_F(MoveAndSlide, AnEscapeWithNoFreePlaceStopsAndLeavesTheOwner) {
  TdmcRecord r = recordAt(5, 5);
  r.placeMeeting = [](double, double) { return true; };
  fw::log::LogCapture cap;
  r.xSpdYSpd(1, 1);
  EXPECT_EQ(owner->x, 5);
  EXPECT_EQ(owner->y, 5);
  EXPECT_TRUE(cap.contains("no free place"));
}

TEST_F(MoveAndSlide, NudgesThatFeedEachOtherAreCutByTheBudget) {
  TdmcRecord r = recordAt(0, 0);
  // Every probe ahead is blocked but the nudge is free: each pass owes the other axis a
  // pixel again, which the budget of ten passes per pixel asked for ends.
  r.placeMeeting = [this](double x, double y) {
    const double dx = x - owner->x, dy = y - owner->y;
    return !(std::abs(dx) == 1 && std::abs(dy) == 1) && !(dx == 0 && dy == 0);
  };
  r.xSpdYSpd(1, 0);
  EXPECT_EQ(r.xSpdLeft, 0);
  EXPECT_EQ(r.ySpdLeft, 0);
}

// The default test: the owner's mask against every world entity but itself, solid or not.
class MoveAndSlideEntities : public MoveAndSlide {
 protected:
  void SetUp() override {
    MoveAndSlide::SetUp();
    fw::SpriteMeta box;
    box.name = "spr_test_tdmc_box";
    box.width = box.height = 16;
    box.bboxRight = box.bboxBottom = 15;
    block = fw::assets().addSprite(box);
    fw::SpriteMeta feet;
    feet.name = "spr_test_tdmc_feet";
    feet.width = feet.height = 4;
    feet.bboxRight = feet.bboxBottom = 3;
    small = fw::assets().addSprite(feet);
  }
  obj_chair* wall(double x, double y, bool solid) {
    auto* w = rt.create<obj_chair>(x, y, "Instances");
    w->sprite_index = block;
    w->Collider = solid;
    return w;
  }
  int block = -1, small = -1;
};

TEST_F(MoveAndSlideEntities, EveryEntityBlocksWhateverItsColliderButTheOwnerItself) {
  auto* mover = rt.create<obj_chair>(0, 0, "Instances");
  mover->sprite_index = small;  // occupies x 0..3
  wall(8, -40, false);          // a non-solid column from x 8, y -40 to 23
  wall(8, -24, true);
  wall(8, -8, false);
  wall(8, 8, true);
  TdmcRecord r = use_tdmc(*mover);
  r.cornerSlip = 10;
  for (int i = 0; i < 10; ++i) r.xSpdYSpd(1, 0);
  EXPECT_EQ(mover->x, 4);  // its right edge meets the column at 8
  EXPECT_EQ(r.againstWall.hori, 1);
}

// The default test answers a long search from one query of the strip; it must find the same
// opening as probing pixel by pixel would, in both directions and on both axes.
TEST_F(MoveAndSlideEntities, TheStripSearchFindsTheOpeningProbingWould) {
  struct Layout {
    std::vector<std::pair<double, double>> blocks;  // 16-px blocks
    bool vertical;                                  // the wall is a column (pushing right)
  };
  const std::vector<Layout> layouts{
      {{{8, -12}, {8, 4}}, true},                // nearer up (16) than down (20)
      {{{8, -40}, {8, -24}, {8, -8}}, true},      // open just below
      {{{8, -8}, {8, 30}}, true},                 // a gap of 22 px between the blocks, too
      {{{-8, 8}, {8, 8}, {24, 8}}, false},        // a row below (pushing down), wider to the right
      {{{-40, 8}, {-24, 8}, {-8, 8}}, false},     // a row to the left: open at the right
  };
  for (std::size_t i = 0; i < layouts.size(); ++i) {
    rt.start(room("room_other"));
    auto* mover = rt.create<obj_chair>(0, 0, "Instances");
    mover->sprite_index = small;
    for (auto [bx, by] : layouts[i].blocks) wall(bx, by, i % 2 == 0);
    TdmcRecord fast = use_tdmc(*mover);
    TdmcRecord slow = fast;
    slow.freeAlong = nullptr;
    for (int limit : {5, 20, 9999}) {
      fast.cornerSlip = slow.cornerSlip = limit;
      if (layouts[i].vertical) EXPECT_EQ(fast.cornerSlipVert(1), slow.cornerSlipVert(1)) << i << " " << limit;
      else EXPECT_EQ(fast.cornerSlipHori(1), slow.cornerSlipHori(1)) << i << " " << limit;
    }
  }
}

}  // namespace
