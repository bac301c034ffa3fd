// The office furniture and the wall lamps: the occluders' points and outlines (fixed and
// box-following, the ones that reach below and left of their point), one occluder a piece
// made and taken out again, the sorted pieces' depth, the projector on the table, and the
// lamps' bulbs and two lights at their points, removed with the lamp.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/collision/instance_shape.hpp"
#include "game/core/lighting/light_entities.hpp"
#include "game/core/lighting/obj_bulb.hpp"
#include "game/dungeon/world/props/dungeon_lamps.hpp"
#include "game/dungeon/world/props/furniture.hpp"
#include "tests/game/dungeon/dungeon_world.hpp"

namespace g = fw::game;

namespace {

// Checks furniture and wall lamps from their tables through to live instances. The two plain tests
// call the geometry function directly and need no world. The fixture's tests create objects in a
// dungeon world and compare renderer counts before and after, so an occluder or light left behind
// shows up as a wrong count. Shadows and overlay are separate renderers, and both accessors
// dereference what they get without a null check, so set-up creates the two bulb objects before a
// test can use them.
class Furniture : public fw::test::DungeonWorld {
 protected:
  void SetUp() override {
    DungeonWorld::SetUp();
    rt.layer_create(200, "Tiles_AboveWall");
    rt.create<g::obj_bulb>(0, 0);
    rt.create<g::obj_bulb_over>(0, 0);
  }
  fw::lights::LightRenderer& shadows() { return *g::bulbRenderer(rt); }
  fw::lights::LightRenderer& overlay() { return *g::bulbOverRenderer(rt); }
};

// The box is passed as all zeros, so these outlines come from the table alone. A positive maxY
// reaches below the occluder's point and a negative minX reaches left of it. For the first corner
// desk, origin (100, 200) plus (-16, 10) puts the point at (84, 210).
TEST(FurnitureShapes, FixedOutlinesKeepTheirPointAndOrderAndSomeReachBelowOrLeft) {
  struct Case {
    const char* object;
    double ox, oy;     // the occluder's point relative to the origin
    double minX, maxY;  // how far the outline reaches from the point
    std::size_t points;
  } cases[] = {
      {"obj_desk_corner_1", -16, 10, 1, -1, 6},   {"obj_desk_corner_5", -16, 32, 1, -1, 6},
      {"obj_desk_corner_6", -32, 9, 1, 31, 6},    {"obj_desk_corner_8", -32, 16, 1, -1, 6},
      {"obj_desk_long_1", 0, 27, 2, -2, 8},       {"obj_desk_long_6", 0, 0, 1, 63, 8},
      {"obj_desk_long_7", 0, 0, -79, 63, 8},      {"obj_desk_dungeon_1", 0, 0, 1, 0, 4},
      {"obj_desk_small_3", -8, -6, 1, -1, 4},     {"obj_conferenceTable", 0, -5, 2, -2, 4},
  };
  for (const Case& c : cases) {
    const auto& shapes = g::furnitureShapes();
    // Building a std::string makes this compare the text; two bare char pointers would compare
    // addresses.
    auto it = std::find_if(shapes.begin(), shapes.end(), [&](const g::FurnitureShape& s) { return c.object == std::string(s.object); });
    ASSERT_NE(it, shapes.end()) << c.object;
    const g::FurnitureOccluder o = g::furniture_occluder(*it, 100, 200, 0, 0, 0, 0);
    EXPECT_EQ(o.x, 100 + c.ox) << c.object;
    EXPECT_EQ(o.y, 200 + c.oy) << c.object;
    ASSERT_EQ(o.points.size(), c.points) << c.object;
    // The extremes start far outside the outlines, so the first point replaces both.
    double minX = 1e9, maxY = -1e9;
    for (const auto& p : o.points) {
      minX = std::min(minX, p.x);
      maxY = std::max(maxY, p.y);
    }
    EXPECT_EQ(minX, c.minX) << c.object;
    EXPECT_EQ(maxY, c.maxY) << c.object;
  }
  // Points in the table's order: the first corner desk's chain starts at (1, -1) and turns
  // up its left side.
  const g::FurnitureOccluder o = g::furniture_occluder(g::furnitureShapes()[0], 0, 0, 0, 0, 0, 0);
  // The extremes above would be the same for points in another order, so single positions are
  // pinned here. This relies on the first corner desk being entry 0 of the table.
  EXPECT_EQ(o.points[0].x, 1);
  EXPECT_EQ(o.points[0].y, -1);
  EXPECT_EQ(o.points[1].x, 1);
  EXPECT_EQ(o.points[1].y, -25);
  EXPECT_EQ(o.points[5].x, 15);
  EXPECT_EQ(o.points[5].y, -1);
}

// The box's edges move in by the four insets, while the points are stored relative to the
// occluder's point. For obj_desk_long_4 that point is (100, 75) and the rectangle runs from (101,
// 51) to (139, 73), so the first stored point is (1, -24).
TEST(FurnitureShapes, BoxFollowingRectanglesAreTracedClockwiseInsideTheBox) {
  struct Case {
    const char* object;
    double ox, oy, l, t, r, b;  // point offset; the rectangle's insets
  } cases[] = {
      {"obj_desk_long_4", 0, -6, 1, 1, 1, 7},
      {"obj_desk_dungeon_3", 0, -5, 2, 2, 2, 7},
      {"obj_waterDispenser_1", 0, 0, 2, 0, 2, 1},
      {"obj_flowerpot_1", 0, 0, 5, 6, 5, 4},
  };
  const double L = 100, T = 50, R = 140, B = 80, x = 100, y = 81;
  for (const Case& c : cases) {
    const auto& shapes = g::furnitureShapes();
    auto it = std::find_if(shapes.begin(), shapes.end(), [&](const g::FurnitureShape& s) { return c.object == std::string(s.object); });
    ASSERT_NE(it, shapes.end());
    const g::FurnitureOccluder o = g::furniture_occluder(*it, x, y, L, T, R, B);
    ASSERT_EQ(o.points.size(), 4u);
    // Adding the occluder's point back turns the stored offsets into room coordinates, which can
    // be compared with the box directly.
    const double px = x + c.ox, py = y + c.oy;
    EXPECT_EQ(o.points[0].x + px, L + c.l) << c.object << " top left";
    EXPECT_EQ(o.points[0].y + py, T + c.t) << c.object;
    EXPECT_EQ(o.points[1].x + px, R - c.r) << c.object << " top right";
    EXPECT_EQ(o.points[1].y + py, T + c.t) << c.object;
    EXPECT_EQ(o.points[2].x + px, R - c.r) << c.object << " bottom right";
    EXPECT_EQ(o.points[2].y + py, B - c.b) << c.object;
    EXPECT_EQ(o.points[3].x + px, L + c.l) << c.object << " bottom left";
    EXPECT_EQ(o.points[3].y + py, B - c.b) << c.object;
  }
}

TEST_F(Furniture, EveryPieceMakesOneOccluderTakesItOutAndSortsAsItsTableSays) {
  // Counted before any piece is made, so occluders the world already holds don't matter.
  const std::size_t walls = shadows().occluderCount();
  for (const g::FurnitureShape& s : g::furnitureShapes()) {
    const int object = fw::objects().findQuiet(s.object);
    ASSERT_GE(object, 0) << s.object;
    const fw::InstanceId id = rt.instance_create_layer(320, 320, "Instances", object);
    fw::Instance* p = rt.find(id);
    ASSERT_NE(p, nullptr);
    EXPECT_GE(p->sprite_index, 0) << s.object << " has its picture";
    // A piece whose table entry names no mask skips this check.
    if (s.mask) {
      EXPECT_EQ(p->mask_index, fw::assets().findQuiet(fw::AssetKind::Sprite, s.mask)) << s.object;
    }
    EXPECT_TRUE(p->getVar("Collider").truthy()) << s.object;
    EXPECT_EQ(shadows().occluderCount(), walls + 1) << s.object;
    frames(1);
    // Depth is the negated height in the room: the origin's y of 320 where depthY is set,
    // otherwise the bottom of the collision box. A piece farther down therefore gets a smaller
    // depth.
    const double sorted = s.depthY ? -320 : -fw::bbox_bottom(*p);
    EXPECT_EQ(p->depth, sorted) << s.object;
    rt.destroy(id);
    // A conference table also creates a projector, which is cleared here so that it doesn't stay
    // for the next piece.
    for (fw::InstanceId pr : rt.all(g::obj_projector::objectIndex())) rt.destroy(pr);
    frames(1);
    EXPECT_EQ(shadows().occluderCount(), walls) << s.object << " took it out";
  }
}

// The projector sits 47 right of and 22 above the table's origin: (200, 300) gives (247, 278).
TEST_F(Furniture, TheConferenceTablePutsItsProjectorOnIt) {
  rt.create<g::obj_conferenceTable>(200, 300);
  auto* pr = rt.first<g::obj_projector>();
  ASSERT_NE(pr, nullptr);
  EXPECT_EQ(pr->x, 247);
  EXPECT_EQ(pr->y, 278);
  EXPECT_GE(pr->sprite_index, 0);
}

// Bulb and lights have separate offsets from the lamp's origin. The top lamp at (160, 96) has its
// bulb at (168, 105) and both lights at (168, 116); the bottom lamp's lights lie above its origin,
// at y 92.
TEST_F(Furniture, EachLampHangsItsBulbAndTwoLightsAtItsPointsAndTakesThemAlong) {
  struct Case {
    int object;
    double bx, by, lx, ly;
  } cases[] = {
      {g::obj_light_dungeon_top::objectIndex(), 8, 9, 8, 20},
      {g::obj_light_dungeon_bottom::objectIndex(), 8, -1, 8, -4},
      {g::obj_light_dungeon_left::objectIndex(), 17, 10, 20, 10},
      {g::obj_light_dungeon_right::objectIndex(), -1, 10, -4, 10},
  };
  const int glow = fw::assets().findQuiet(fw::AssetKind::Sprite, "spr_glow_big");
  for (const Case& c : cases) {
    const std::size_t before = shadows().lightCount(), beforeOver = overlay().lightCount();
    // The pointer cast gives null for an object of another type, so the assertion below catches
    // that as well as a failed lookup.
    auto* lamp = dynamic_cast<g::obj_light_dungeon*>(rt.find(rt.instance_create_layer(160, 96, "Instances", c.object)));
    ASSERT_NE(lamp, nullptr);
    EXPECT_GE(lamp->sprite_index, 0);
    const fw::Instance* bulb = rt.find(lamp->lamp);
    ASSERT_NE(bulb, nullptr);
    EXPECT_EQ(bulb->object_index(), g::obj_lighting_lamp::objectIndex());
    EXPECT_EQ(bulb->x, 160 + c.bx);
    EXPECT_EQ(bulb->y, 96 + c.by);
    // Each handle is looked up in its own renderer: light in the shadows, light_over in the
    // overlay.
    const fw::lights::LightValues* a = shadows().light(lamp->light);
    const fw::lights::LightValues* b = overlay().light(lamp->light_over);
    ASSERT_TRUE(a && b);
    for (const fw::lights::LightValues* v : {a, b}) {
      EXPECT_EQ(v->x, 160 + c.lx);
      EXPECT_EQ(v->y, 96 + c.ly);
      EXPECT_EQ(v->sprite, glow);
      EXPECT_EQ(v->frame, 0);
      EXPECT_EQ(v->scale, 0.25);
      EXPECT_EQ(v->alpha, 0.5);
    }
    // Culled and brought back: both lights go and come again at the same point.
    lamp->light_destroy();
    EXPECT_EQ(shadows().lightCount(), before);
    EXPECT_EQ(overlay().lightCount(), beforeOver);
    lamp->light_creat();
    // Exactly one more than before shows that the lights came back without doubling. They must
    // also exist again here, or the count after the lamp's removal would prove nothing.
    EXPECT_EQ(shadows().lightCount(), before + 1);
    EXPECT_EQ(overlay().lightCount(), beforeOver + 1);
    rt.destroy(lamp->id());
    frames(1);
    EXPECT_EQ(shadows().lightCount(), before) << "clean-up removes both";
    EXPECT_EQ(overlay().lightCount(), beforeOver);
  }
}

}  // namespace
