// Ramps turn horizontal motion into a slope; footbridge triggers switch the collision layer
// by their edges; the turntable fixture turns its four arms and pushes walkers out of them.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "collision_world.hpp"
#include "engine/collision/instance_collision.hpp"
#include "engine/collision/instance_shape.hpp"
#include "game/town/collision/collision_layers.hpp"
#include "game/town/collision/obj_turntable.hpp"
#include "game/town/collision/par_ramp.hpp"
#include "game/town/player/obj_player.hpp"

namespace g = fw::game;

namespace {

class RampWorld : public fw::test::CollisionWorld {
 protected:
  void SetUp() override {
    CollisionWorld::SetUp();
    enter({});
  }
  // A point of the ramp's area whose neighbours two pixels left and right are in it too.
  std::optional<std::pair<double, double>> pointOn(const g::par_ramp& ramp) {
    for (double y = fw::bbox_top(ramp) + 2; y <= fw::bbox_bottom(ramp) - 2; ++y)
      for (double x = fw::bbox_left(ramp) + 2; x <= fw::bbox_right(ramp) - 2; ++x) {
        const double px = x + 0.5, py = y + 0.5;
        auto on = [&](double ax) { return fw::collision_point(ax, py, ramp.id(), true) == ramp.id(); };
        if (on(px) && on(px - 2) && on(px + 2)) return std::pair{px, py};
      }
    return std::nullopt;
  }
};

struct RampCase {
  const char* object;
  double opposite, adjacent;  // the slope is atan(opposite / adjacent)
  double degrees;             // to three places
  bool climbsRight;
};

class Ramps : public RampWorld, public ::testing::WithParamInterface<RampCase> {};

// Walking toward the side the ramp names climbs and walking away descends, at the flat
// ground's speed along the slope; straight up or down the ramp changes nothing.
TEST_P(Ramps, TurnHorizontalMotionIntoTheSlopeBothWays) {
  const RampCase& c = GetParam();
  const int object = fw::objects().find(c.object);
  ASSERT_GE(object, 0);
  auto* ramp = rt.get<g::par_ramp>(rt.instance_create_layer(100, 120, "Instances", object));
  ASSERT_NE(ramp, nullptr);
  EXPECT_NEAR(ramp->slope(), c.degrees, 1e-3);
  ASSERT_GE(ramp->sprite_index, 0) << "its area is its sprite's precise mask";
  const auto at = pointOn(*ramp);
  ASSERT_TRUE(at) << "the mask has an inside";
  auto* mover = rt.create<g::par_entity>(at->first, at->second, "Instances");
  const double s = std::atan2(c.opposite, c.adjacent), up = c.climbsRight ? -1 : 1;
  for (double h : {1.0, -1.0, 2.0}) {
    double hs = h, vs = 0;
    const double ramp_v = g::applyRamp(*mover, hs, vs, 1);
    EXPECT_NEAR(hs, std::cos(s) * h, 1e-9) << h;
    EXPECT_NEAR(vs, up * std::sin(s) * h, 1e-9) << h;
    EXPECT_NEAR(ramp_v, vs, 1e-9);
    EXPECT_NEAR(std::hypot(hs, vs), std::abs(h), 1e-9) << "the same speed along the slope";
  }
  for (double v : {1.0, -1.0}) {
    double hs = 0, vs = v;
    EXPECT_EQ(g::applyRamp(*mover, hs, vs, 1), 0);
    EXPECT_EQ(vs, v);
  }
  double hs = 1, vs = 0.5;  // vertical input adds to the ramp's part
  g::applyRamp(*mover, hs, vs, 1);
  EXPECT_NEAR(vs, 0.5 + up * std::sin(s), 1e-9);
  mover->x = 20;  // off the ramp
  hs = 1, vs = 0;
  EXPECT_EQ(g::applyRamp(*mover, hs, vs, 1), 0);
  EXPECT_EQ(hs, 1);
}

INSTANTIATE_TEST_SUITE_P(Objects, Ramps,
                         ::testing::Values(RampCase{"obj_neighborhood_ramp_1", 26, 52, 26.565, true},
                                           RampCase{"obj_neighborhood_ramp_2", 34, 68, 26.565, true},
                                           RampCase{"obj_footbridge_ramp_1", 16, 16, 45, true},
                                           RampCase{"obj_footbridge_ramp_2", 16, 16, 45, false},
                                           RampCase{"obj_ramp_livingroom", 25, 25, 45, false}),
                         [](const ::testing::TestParamInfo<RampCase>& i) { return std::string(i.param.object); });

// The ramp is looked up where the feet will be after this step's horizontal move.
TEST_F(RampWorld, TheRampIsFoundAtTheFeetAfterTheHorizontalMove) {
  auto* ramp = rt.create<g::obj_footbridge_ramp_1>(100, 120, "Instances");
  // Beside the ramp's lowest column, which holds its bottom rows.
  auto* mover = rt.create<g::par_entity>(fw::bbox_left(*ramp) - 3.5, fw::bbox_bottom(*ramp) - 1.5, "Instances");
  double hs = 1, vs = 0;
  EXPECT_EQ(g::applyRamp(*mover, hs, vs, 1), 0) << "a step of one frame unit ends short of the ramp";
  hs = 1;
  EXPECT_NE(g::applyRamp(*mover, hs, vs, 4), 0) << "four frame units carry the feet onto it";
}

// --- footbridge triggers -----------------------------------------------------------------

struct EdgeCase {
  const char* object;
  double width, height;  // the trigger's area at (100, 100)
  double px, py;         // the player's feet (its box: x - 4 .. x + 3, y - 7 .. y)
  int from, to;
};

class LayerTriggers : public fw::test::CollisionWorld, public ::testing::WithParamInterface<EdgeCase> {
 protected:
  void SetUp() override {
    CollisionWorld::SetUp();
    enter({fw::test::tileLayer("Collision_1", {"...."}), fw::test::tileLayer("Collision_2", {"...."})});
  }
  g::par_layerChange* trigger(const char* object, double w, double h) {
    fw::Record values;
    values.set("width", fw::Value(w));
    values.set("height", fw::Value(h));
    return rt.get<g::par_layerChange>(rt.instance_create_layer(100, 100, "Instances", fw::objects().find(object), &values));
  }
};

TEST_P(LayerTriggers, EachEdgeSetsItsLayerAndTheSecondDecides) {
  const EdgeCase& c = GetParam();
  auto* player = rt.create<g::obj_player>(c.px, c.py, "Instances");
  ASSERT_NE(trigger(c.object, c.width, c.height), nullptr);
  player->changeLayer(c.from);
  rt.runFrame();
  EXPECT_EQ(player->layer_index, c.to);
  EXPECT_EQ(player->collisionMap, rt.layer_get_id(g::collisionLayerName(c.to)));
}

INSTANTIATE_TEST_SUITE_P(
    Edges, LayerTriggers,
    ::testing::Values(EdgeCase{"obj_layerChange_footbridge_1", 16, 32, 108, 103, 1, 2},   // top
                      EdgeCase{"obj_layerChange_footbridge_1", 16, 32, 108, 135, 2, 1},   // bottom
                      EdgeCase{"obj_layerChange_footbridge_1", 16, 32, 108, 120, 2, 2},   // inside, no edge
                      EdgeCase{"obj_layerChange_footbridge_1", 16, 32, 108, 90, 1, 1},    // above
                      EdgeCase{"obj_layerChange_footbridge_1", 16, 4, 108, 104, 2, 1},    // both
                      EdgeCase{"obj_layerChange_footbridge_2", 16, 32, 101, 110, 2, 1},   // left
                      EdgeCase{"obj_layerChange_footbridge_2", 16, 32, 116, 110, 1, 2},   // right
                      EdgeCase{"obj_layerChange_footbridge_2", 4, 32, 102, 110, 1, 2},    // both
                      EdgeCase{"obj_layerChange_footbridge_3", 16, 32, 101, 110, 1, 2},   // left
                      EdgeCase{"obj_layerChange_footbridge_3", 16, 32, 116, 110, 2, 1},   // right
                      EdgeCase{"obj_layerChange_footbridge_3", 4, 32, 102, 110, 2, 1}));  // both

// Crossing a trigger ends on the layer of the edge left last, whichever way.
TEST_F(LayerTriggers, CrossingEndsOnTheLayerOfTheEdgeLeftLast) {
  auto* player = rt.create<g::obj_player>(90, 110, "Instances");
  trigger("obj_layerChange_footbridge_2", 16, 32);
  for (int x = 90; x <= 130; ++x) {
    player->x = x;
    rt.runFrame();
  }
  EXPECT_EQ(player->layer_index, 2);
  for (int x = 130; x >= 90; --x) {
    player->x = x;
    rt.runFrame();
  }
  EXPECT_EQ(player->layer_index, 1);
}

// The layer decides which tiles block: the ground's walls do not stop a walker on the bridge.
using BridgeWorld = fw::test::CollisionWorld;

TEST_F(BridgeWorld, OnTheBridgeLayerOnlyTheBridgesWallsBlock) {
  enter({fw::test::tileLayer("Collision_1", {"...#....", "...#...."}),
         fw::test::tileLayer("Collision_2", {"......#.", "......#."})});
  auto* player = rt.create<g::obj_player>(40, 24, "Instances");
  auto walkRight = [&](int steps) {
    for (int i = 0; i < steps; ++i) {
      player->hSpeed = 1;
      player->vSpeed = 0;
      player->move_collision();
    }
  };
  walkRight(40);
  EXPECT_DOUBLE_EQ(player->x, 44) << "the ground's wall at 48";
  player->changeLayer(2);
  walkRight(60);
  EXPECT_DOUBLE_EQ(player->x, 92) << "through it, up to the bridge's wall at 96";
  player->changeLayer(2);
  EXPECT_EQ(player->collisionMap, rt.layer_get_id("Collision_2")) << "changing to the same layer keeps it";
}

// --- the turntable -------------------------------------------------------------------------

TEST_F(RampWorld, TheTurntableShowsFourTurningArms) {
  rt.create<g::obj_turntable_substrate>(160, 96, "Instances");
  std::vector<g::obj_turntable*> arms;
  rt.each<g::obj_turntable>([&](g::obj_turntable& a) { arms.push_back(&a); });
  ASSERT_EQ(arms.size(), 4u);
  const int first = fw::assets().findQuiet(fw::AssetKind::Sprite, "spr_turntable_arm_0");
  const int second = fw::assets().findQuiet(fw::AssetKind::Sprite, "spr_turntable_arm_1");
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(arms[i]->image_angle, 90.0 * i);
    EXPECT_EQ(arms[i]->sprite_index, i % 2 ? second : first);
    EXPECT_EQ(arms[i]->x, 160);
  }
  fw::game::coreGlobal.Delta_time = 2;
  for (int i = 0; i < 10; ++i) rt.runFrame();
  EXPECT_NEAR(arms[1]->image_angle, 92, 1e-9) << "0.1 degree per frame unit, counter-clockwise";

  // A walker whose probe edge is in an arm is pushed out along the arm's normal.
  auto* walker = rt.create<g::obj_player>(0, 0, "Instances");
  const auto pushedFrom = [&](double x, double y) {
    walker->x = x;
    walker->y = y;
    walker->hSpeed = 0;
    walker->xLine = x;
    walker->yStart = y - 7;
    walker->yEnd = y;
    return arms[0]->promote_event(*walker);
  };
  EXPECT_EQ(pushedFrom(10, 10), 0) << "far from every arm";
  double inside = -1;
  for (double dx = 10; dx < 40 && inside < 0; ++dx)
    if (fw::collision_line(160 + dx, 96 - 3, 160 + dx, 96 + 4, fw::game::par_promoteWall::objectIndex(), true) !=
        fw::kNoInstance)
      inside = 160 + dx;
  ASSERT_GT(inside, 0) << "the arm turned right lies to the right of the centre";
  EXPECT_GT(pushedFrom(inside, 96 + 4), 0);
  EXPECT_EQ(fw::collision_line(walker->x, walker->y - 7, walker->x, walker->y,
                               fw::game::par_promoteWall::objectIndex(), true),
            fw::kNoInstance)
      << "out of every arm";
}

}  // namespace
