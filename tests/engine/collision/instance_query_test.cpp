// Point, rectangle, circle, line and place queries against instances of the runtime.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "collision_world.hpp"

namespace {

using namespace ctest;
using fw::InstanceId;
using fw::kNoInstance;

// Builds small scenes from crates and walls, asks the free query functions about them, and
// compares the returned instance ids with those kept at creation. The queries receive no runtime;
// they reach the instances through the one SetUp made current. A miss is kNoInstance for single
// queries and an empty vector for lists. Boxes run from first to last pixel, both counted, so a
// 16-pixel box at 32 covers 32 to 47, and touching 47 is a hit while 47.5 is a miss.
class InstanceQueryTest : public CollisionWorld {
 protected:
  // Scale and angle are written after the crate has been created, so the expected hits hold only
  // if a query derives the shape from the fields as they are when it runs.
  obj_crate* crate(double x, double y, int sprite, double xscale = 1, double yscale = 1, double angle = 0) {
    auto* in = place<obj_crate>(x, y, sprite);
    in->image_xscale = xscale;
    in->image_yscale = yscale;
    in->image_angle = angle;
    return in;
  }
};

// Each case has a single crate in the room, so a wrong answer can come only from that crate's
// shape.
TEST_F(InstanceQueryTest, PointAgainstBoxPreciseTurnedAndScaledInstances) {
  struct Case {
    const char* what;
    int CollisionWorld::*sprite;
    double x, y, xscale, yscale, angle;
    double px, py;
    bool precise;
    bool hit;
  };
  using W = CollisionWorld;
  // The mirrored ring maps a point back through its scale: x = 4 gives (4 - 8) / -2 = column 2, in
  // the hole, while x = 1 gives 3.5, the solid column 3. For the square turned 45 degrees, a half
  // side of about 8 puts the tip about 11 above the centre, so (100, 90) is inside. (93, 93) is
  // 9.9 out at right angles to a side, so it is outside the turned shape but within its bounding
  // box, which is what the non-precise test uses.
  const Case cases[] = {
      {"box: first pixel", &W::block, 32, 32, 1, 1, 0, 32, 32, true, true},
      {"box: last pixel", &W::block, 32, 32, 1, 1, 0, 47, 47, true, true},
      {"box: past the last pixel", &W::block, 32, 32, 1, 1, 0, 47.5, 40, true, false},
      {"box: the next instance's first pixel", &W::block, 32, 32, 1, 1, 0, 48, 40, true, false},
      {"box: just before the first pixel", &W::block, 32, 32, 1, 1, 0, 31.99, 40, true, false},
      {"precise: on a solid pixel", &W::ring, 10, 10, 1, 1, 0, 10.5, 10.5, true, true},
      {"precise: in the hole", &W::ring, 10, 10, 1, 1, 0, 12, 12, true, false},
      {"precise sprite, box test: in the hole", &W::ring, 10, 10, 1, 1, 0, 12, 12, false, true},
      {"precise: mirrored and scaled, hole", &W::ring, 8, 0, -2, 2, 0, 4, 4, true, false},
      {"precise: mirrored and scaled, solid", &W::ring, 8, 0, -2, 2, 0, 1, 4, true, true},
      {"turned 45: the top tip", &W::centred, 100, 100, 1, 1, 45, 100, 90, true, true},
      {"turned 45: an old corner", &W::centred, 100, 100, 1, 1, 45, 93, 93, true, false},
      {"turned 45, box test: an old corner", &W::centred, 100, 100, 1, 1, 45, 93, 93, false, true},
      {"scale 2: last pixel", &W::block, 0, 0, 2, 1, 0, 31, 5, true, true},
      {"scale 2: past it", &W::block, 0, 0, 2, 1, 0, 32, 5, true, false},
      {"mirrored: first pixel", &W::block, 32, 0, -1, 1, 0, 16, 5, true, true},
      {"mirrored: the unmirrored side", &W::block, 32, 0, -1, 1, 0, 33, 5, true, false},
      {"empty mask never hits", &W::empty, 0, 0, 1, 1, 0, 0, 0, true, false},
  };
  for (const Case& c : cases) {
    auto* in = crate(c.x, c.y, this->*c.sprite, c.xscale, c.yscale, c.angle);
    const InstanceId got = fw::collision_point(c.px, c.py, crateObj(), c.precise);
    EXPECT_EQ(got, c.hit ? in->id() : kNoInstance) << c.what;
    // Without this the crate would stay in the room and could answer the next case's query.
    rt.destroy(in->id());
  }
}

// The two instances stay in place for the whole table, far enough apart that each query can meet
// at most one of them.
TEST_F(InstanceQueryTest, RectanglesCirclesAndLinesCountTouching) {
  // One 16 x 16 box covering room pixels [32, 47] on both axes, and a ring at scale 4
  // covering [100, 115] x [10, 25] with a hole over [104, 112) x [14, 22).
  const InstanceId box = crate(32, 32, block)->id();
  const InstanceId holed = crate(100, 10, ring, 4, 4)->id();
  const int obj = crateObj();
  struct Case {
    const char* what;
    // Wrapping the call lets rectangle, circle and line queries with different arguments share one
    // table; nothing is asked until the loop below runs it.
    std::function<InstanceId()> query;
    InstanceId want;
  };
  // The near misses bracket exact distances. From (50, 50) the corner (47, 47) is 3 * sqrt(2) =
  // 4.243 away, so radius 4.25 hits and 4.2 does not. The line x + y = 94 passes through that
  // corner and x + y = 95 clears it. In the ring, a circle at (108, 18) is 4 from the hole's left
  // side, so 3.9 stays inside and 4.1 meets solid pixels. Radius 0 still acts as a point, but a
  // negative radius is no shape at all.
  const Case cases[] = {
      {"rectangle short of the box", [&] { return fw::collision_rectangle(0, 0, 31.9, 31.9, obj); }, kNoInstance},
      {"rectangle meeting its first pixel", [&] { return fw::collision_rectangle(0, 0, 32, 32, obj); }, box},
      {"rectangle with corners swapped", [&] { return fw::collision_rectangle(60, 47, 47, 60, obj); }, box},
      {"rectangle inside the box", [&] { return fw::collision_rectangle(35, 35, 40, 40, obj); }, box},
      {"rectangle around the box", [&] { return fw::collision_rectangle(20, 20, 60, 60, obj); }, box},
      {"rectangle past the last pixel", [&] { return fw::collision_rectangle(48, 32, 60, 40, obj); }, kNoInstance},
      {"circle reaching the right edge", [&] { return fw::collision_circle(57, 40, 10, obj); }, box},
      {"circle short of it", [&] { return fw::collision_circle(57, 40, 9.9, obj); }, kNoInstance},
      {"circle reaching the corner", [&] { return fw::collision_circle(50, 50, 4.25, obj); }, box},
      {"circle short of the corner", [&] { return fw::collision_circle(50, 50, 4.2, obj); }, kNoInstance},
      {"radius 0 inside", [&] { return fw::collision_circle(40, 40, 0, obj); }, box},
      {"negative radius inside", [&] { return fw::collision_circle(40, 40, -1, obj); }, kNoInstance},
      {"line along the top edge", [&] { return fw::collision_line(0, 32, 100, 32, obj); }, box},
      {"line just above it", [&] { return fw::collision_line(0, 31.5, 30, 31.5, obj); }, kNoInstance},
      {"line through the corner", [&] { return fw::collision_line(0, 94, 94, 0, obj); }, box},
      {"line past the corner", [&] { return fw::collision_line(0, 95, 95, 0, obj); }, kNoInstance},
      {"line ending on the edge", [&] { return fw::collision_line(0, 40, 32, 40, obj); }, box},
      {"line ending short of it", [&] { return fw::collision_line(0, 40, 31.9, 40, obj); }, kNoInstance},
      {"line of zero length inside", [&] { return fw::collision_line(40, 40, 40, 40, obj); }, box},
      {"precise line in the hole", [&] { return fw::collision_line(108, 14.5, 108, 21.5, obj, true); }, kNoInstance},
      {"box line in the hole", [&] { return fw::collision_line(108, 14.5, 108, 21.5, obj, false); }, holed},
      {"precise circle in the hole", [&] { return fw::collision_circle(108, 18, 3.9, obj, true); }, kNoInstance},
      {"precise circle reaching the ring", [&] { return fw::collision_circle(108, 18, 4.1, obj, true); }, holed},
      {"precise rectangle in the hole", [&] { return fw::collision_rectangle(105, 15, 110, 20, obj); }, kNoInstance},
  };
  for (const Case& c : cases) EXPECT_EQ(c.query(), c.want) << c.what;
}

// Single queries and lists promise different orders, so the crates are created out of order along
// the row to keep the two from agreeing by chance.
TEST_F(InstanceQueryTest, FirstHitIsInCreationOrderAndListsAreNearestFirst) {
  // Created in this order; all 16 x 16 boxes on the row y = 0.
  const InstanceId a = crate(80, 0, block)->id();
  const InstanceId b = crate(0, 0, block)->id();
  const InstanceId c = crate(40, 0, block)->id();
  const InstanceId d = crate(0, 0, block)->id();  // same place as b
  const int obj = crateObj();
  using V = std::vector<InstanceId>;

  EXPECT_EQ(fw::collision_rectangle(-10, -10, 200, 20, obj), a);
  // The final false turns sorting off and leaves creation order; the arguments before it are the
  // precise flag and the instance to leave out.
  EXPECT_EQ(fw::collision_rectangle_list(-10, -10, 200, 20, obj, true, nullptr, false), (V{a, b, c, d}));
  // Ties (b and d) keep creation order.
  EXPECT_EQ(fw::collision_circle_list(0, 8, 100, obj), (V{b, d, c, a}));
  EXPECT_EQ(fw::collision_point_list(4, 4, obj), (V{b, d}));
  // From the rectangle's centre (100, 5).
  EXPECT_EQ(fw::collision_rectangle_list(0, 0, 200, 10, obj), (V{a, c, b, d}));
  // From the start of the line.
  EXPECT_EQ(fw::collision_line_list(100, 8, -10, 8, obj), (V{a, c, b, d}));
  // Reversing the line reverses the distances but not the tie: b and d are both 10 from the start
  // and still come in creation order.
  EXPECT_EQ(fw::collision_line_list(-10, 8, 100, 8, obj), (V{b, d, c, a}));
  EXPECT_TRUE(fw::collision_circle_list(300, 300, 10, obj).empty());

  // A place list is ordered from the place asked about.
  auto* me = place<obj_wall>(0, 0, block);
  me->image_xscale = 8;  // [x, x + 127]
  // The stretched wall reaches all four crates, and it is not a crate itself, so the target
  // already keeps it out of the results.
  EXPECT_EQ(fw::instance_place_list(*me, 0, 0, obj), (V{b, d, c, a}));
  EXPECT_EQ(fw::instance_place_list(*me, 0, 0, obj, false), (V{a, b, c, d}));
  // The single query returns the first created, a at x = 80, although b lies right at the place
  // asked about.
  EXPECT_EQ(fw::instance_place(*me, 0, 0, obj), a);
}

// Both boxes cover (8, 8), so hiding the first must reveal the second rather than give a miss.
TEST_F(InstanceQueryTest, DeactivatedAndDestroyedInstancesAreNeverFound) {
  const InstanceId first = crate(0, 0, block)->id();
  const InstanceId second = crate(4, 4, block)->id();
  const int obj = crateObj();
  using V = std::vector<InstanceId>;

  rt.deactivate(first);
  EXPECT_EQ(fw::collision_point(8, 8, obj), second);
  // Naming an inactive instance by its id does not bring it back into the search.
  EXPECT_EQ(fw::collision_point(8, 8, first), kNoInstance);
  EXPECT_EQ(fw::collision_point_list(8, 8, obj), (V{second}));
  rt.activate(first);
  // Reactivation also restores its rank: the first crate is again found before the second.
  EXPECT_EQ(fw::collision_point(8, 8, obj), first);

  // Destroyed during an event pass: still in the runtime's lists until the pass is over.
  int checked = 0;
  rt.with(obj, [&](fw::Instance& in) {
    // The pass visits the second crate too, and the checks must run once, at the moment the first
    // is destroyed.
    if (in.id() != first) return;
    rt.destroy(first);
    EXPECT_EQ(fw::collision_point(8, 8, obj), second);
    EXPECT_EQ(fw::collision_point(8, 8, first), kNoInstance);
    EXPECT_EQ(fw::collision_point_list(8, 8, fw::collision::kEveryObject), (V{second}));
    ++checked;
  });
  // Guards against a pass that never reaches the first crate, which would skip the expectations
  // inside the callback without failing.
  EXPECT_EQ(checked, 1);
  EXPECT_EQ(fw::collision_point_list(8, 8, obj), (V{second}));
}

TEST_F(InstanceQueryTest, TheCallerIsExcluded) {
  auto* me = crate(0, 0, block);
  const int obj = crateObj();
  EXPECT_FALSE(fw::place_meeting(*me, 0, 0, obj));  // alone: itself does not count
  EXPECT_TRUE(fw::place_empty(*me, 0, 0, obj));
  // The exclusion is stronger than the target: asking for its own id still finds nothing.
  EXPECT_EQ(fw::instance_place(*me, 0, 0, me->id()), kNoInstance);
  // A plain point query has no caller, so the crate is found until it is passed as the last
  // argument.
  EXPECT_EQ(fw::collision_point(4, 4, obj), me->id());
  EXPECT_EQ(fw::collision_point(4, 4, obj, true, me), kNoInstance);

  const InstanceId other = crate(8, 0, block)->id();
  EXPECT_TRUE(fw::place_meeting(*me, 0, 0, obj));
  EXPECT_EQ(fw::instance_place(*me, 0, 0, obj), other);
  EXPECT_EQ(fw::instance_place_list(*me, 0, 0, obj), (std::vector<InstanceId>{other}));
  // The first created crate also meets this rectangle and would win on order, so getting the other
  // one shows that the exclusion comes before the choice.
  EXPECT_EQ(fw::collision_rectangle(0, 0, 20, 20, obj, true, me), other);
  EXPECT_EQ(fw::collision_circle_list(0, 0, 30, obj, true, me), (std::vector<InstanceId>{other}));
}

// All three boxes lie on the same spot, so the target alone decides which are found. Matching goes
// from parent to child and not back: par_block finds the wall as well, obj_wall does not find its
// parent.
TEST_F(InstanceQueryTest, TargetsIncludeChildrenByObject) {
  const InstanceId wall = place<obj_wall>(0, 0, block)->id();
  const InstanceId parent = place<par_block>(0, 0, block)->id();
  const InstanceId box = crate(0, 0, block)->id();
  using V = std::vector<InstanceId>;
  EXPECT_EQ(fw::collision_point_list(5, 5, parObj(), true, nullptr, false), (V{wall, parent}));
  EXPECT_EQ(fw::collision_point_list(5, 5, wallObj()), (V{wall}));
  EXPECT_EQ(fw::collision_point_list(5, 5, fw::collision::kEveryObject, true, nullptr, false),
            (V{wall, parent, box}));
  // An instance id narrows the search to that one instance, although the wall on the same spot was
  // created earlier.
  EXPECT_EQ(fw::collision_point(5, 5, parent), parent);
  // Targets that match no object or instance here give a miss; they do not widen the search.
  EXPECT_EQ(fw::collision_point(5, 5, fw::noone), kNoInstance);
  EXPECT_EQ(fw::collision_point(5, 5, -2), kNoInstance);
  EXPECT_EQ(fw::collision_point(5, 5, 9999), kNoInstance);
}

TEST_F(InstanceQueryTest, PlaceTestsUseTheCallersShapeAtTheNewPlace) {
  // The wall covers [32, 47] x [0, 15].
  const InstanceId wall = place<obj_wall>(32, 0, block)->id();
  struct Case {
    const char* what;
    int CollisionWorld::*sprite;
    int CollisionWorld::*mask;  // nullptr: none
    double xscale, angle;
    double x, y;
    bool hit;
  };
  using W = CollisionWorld;
  // At x = 16 the caller covers 16 to 31 and stops short of column 32; at 17 it reaches it, and at
  // 16.5 it ends at 31.5, still short. Mirrored at 49 it covers 33 to 48. A quarter turn about its
  // top left origin swings it upward, so at (16, 16) it covers columns 16 to 31 and rows 0 to 15,
  // beside the wall.
  const Case cases[] = {
      {"abutting on the left", &W::block, nullptr, 1, 0, 16, 0, false},
      {"one pixel in", &W::block, nullptr, 1, 0, 17, 0, true},
      {"half a pixel in", &W::block, nullptr, 1, 0, 16.5, 0, false},
      {"sharing the last column", &W::block, nullptr, 1, 0, 47, 0, true},
      {"abutting on the right", &W::block, nullptr, 1, 0, 48, 0, false},
      {"abutting below", &W::block, nullptr, 1, 0, 32, 16, false},
      {"sharing the last row", &W::block, nullptr, 1, 0, 32, 15, true},
      {"narrow mask short of it", &W::block, &W::thin, 1, 0, 28, 0, false},
      {"narrow mask reaching it", &W::block, &W::thin, 1, 0, 29, 0, true},
      {"empty mask on top of it", &W::block, &W::empty, 1, 0, 32, 0, false},
      {"mirrored, reaching back onto it", &W::block, nullptr, -1, 0, 49, 0, true},
      {"mirrored, abutting", &W::block, nullptr, -1, 0, 32, 0, false},
      {"turned a quarter, abutting", &W::block, nullptr, 1, 90, 16, 16, false},
      {"turned a quarter, one pixel in", &W::block, nullptr, 1, 90, 17, 16, true},
  };
  for (const Case& c : cases) {
    // The caller really stands at y = 100, far below the wall, so a hit can come only from the
    // place passed to the query.
    auto* me = place<obj_crate>(0, 100, this->*c.sprite);
    if (c.mask) me->mask_index = this->*c.mask;
    me->image_xscale = c.xscale;
    me->image_angle = c.angle;
    EXPECT_EQ(fw::place_meeting(*me, c.x, c.y, wallObj()), c.hit) << c.what;
    EXPECT_EQ(fw::instance_place(*me, c.x, c.y, wallObj()), c.hit ? wall : kNoInstance) << c.what;
    // Asking about another place must leave the caller where it is.
    EXPECT_EQ(me->x, 0) << c.what;
    rt.destroy(me->id());
  }

  // A precise caller: the ring at scale 4 has a hole over room pixels x + 4 .. x + 11 and
  // 4 .. 11 down. A small wall covering [41, 44] x [5, 6] sits in the hole of a ring at
  // x = 36; a ring at x = 38 covers pixel column 41 with its left side.
  const InstanceId small = place<obj_wall>(41, 5, thin)->id();
  auto* holed = place<obj_crate>(0, 100, ring);
  holed->image_xscale = holed->image_yscale = 4;
  // The ring's left side, columns 36 to 39, meets the big wall, while the small one fits wholly in
  // the hole and is left out.
  EXPECT_EQ(fw::instance_place_list(*holed, 36, 0, wallObj()), (std::vector<InstanceId>{wall}));
  EXPECT_EQ(fw::instance_place_list(*holed, 38, 0, wallObj(), false), (std::vector<InstanceId>{wall, small}));
  // From (38, 0) the small wall's position is sqrt(9 + 25) = 5.83 away and the big wall's is 6, so
  // the small one leads. Distance to the nearest edge would give the opposite, as (38, 0) lies
  // inside the big wall's box.
  EXPECT_EQ(fw::instance_place_list(*holed, 38, 0, wallObj()), (std::vector<InstanceId>{small, wall}));
}

TEST_F(InstanceQueryTest, PreciseMasksFollowTheFrame) {
  // Frame 0 is solid on its left column, frame 1 on its right column.
  auto* in = crate(0, 0, sides);
  struct Case {
    double imageIndex;
    bool left, right;
  };
  // The frame number drops its fraction and wraps over the two frames: 1.7 uses frame 1, 2 goes
  // back to frame 0 and -1 wraps to frame 1.
  const Case cases[] = {{0, true, false}, {1, false, true}, {1.7, false, true}, {2, true, false}, {-1, false, true}};
  for (const Case& c : cases) {
    in->image_index = c.imageIndex;
    EXPECT_EQ(fw::collision_point(0.5, 2, crateObj()) == in->id(), c.left) << c.imageIndex;
    EXPECT_EQ(fw::collision_point(3, 2, crateObj()) == in->id(), c.right) << c.imageIndex;
  }
}

TEST_F(InstanceQueryTest, NothingWithoutACurrentRuntime) {
  auto* me = crate(0, 0, block);
  // A second crate on the same spot, so that place_meeting would be true if a runtime were
  // current.
  crate(0, 0, block);
  // The fixture still owns the runtime, so the instance pointer stays valid; only the queries' way
  // to it is gone.
  fw::Runtime::setCurrent(nullptr);
  EXPECT_EQ(fw::collision_point(4, 4, crateObj()), kNoInstance);
  EXPECT_TRUE(fw::collision_circle_list(4, 4, 10, crateObj()).empty());
  EXPECT_FALSE(fw::place_meeting(*me, 0, 0, crateObj()));
  // The point is in the solid cell (1, 0), columns 16 to 31, so the tile query would hit if it had
  // a runtime.
  EXPECT_FALSE(fw::collision_point(20, 0, fw::Tilemap{collisionLayer}));
}

}  // namespace
