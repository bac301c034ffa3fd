// par_item: the floating item's defaults, its bob on the wall clock, the pause, and the
// entity base's depth sorting that it keeps.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/runtime/assets.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/globals.hpp"
#include "game/ui/items/par_item.hpp"
#include "game/ui/items/register.hpp"
#include "game/modules.hpp"

namespace g = fw::game;
using g::coreGlobal;

namespace {

class FloatingItem : public ::testing::Test {
 protected:
  void SetUp() override {
    g::installGameModules();  // resetGlobals reaches every module's run state
    g::resetGlobals();
    g::registerItemObjects();
    fw::Runtime::setCurrent(&rt);
    rt.setFixedStep(false);
    rt.setClockMillis([this] { return clockMs; });
    fw::RoomDef room;
    room.name = "room_test";
    fw::LayerDef layer;
    layer.name = "Instances";
    room.layers.push_back(layer);
    rt.addRoom(room);
    rt.start(0);
  }
  void TearDown() override {
    fw::Runtime::setCurrent(nullptr);
    fw::assets().reset();
    g::resetGlobals();
  }
  // Milliseconds at which the sine of the bob is at the given phase (radians).
  static double atPhase(double phase) { return phase / 0.008; }

  fw::Runtime rt;
  double clockMs = 0;
};

TEST_F(FloatingItem, DefaultsOfTheItemAndItsEntityBase) {
  auto* item = rt.create<g::par_item>(10, 20);
  EXPECT_FALSE(item->Collider);  // walkers pass through items
  EXPECT_DOUBLE_EQ(item->floatSpd, 0.008);
  EXPECT_DOUBLE_EQ(item->amplitude, 0.8);
  EXPECT_EQ(item->StartNode, "empty");
  EXPECT_FALSE(item->InteractiveEvent);
  EXPECT_FALSE(item->HasQuest);
  EXPECT_FALSE(item->select);
  EXPECT_EQ(item->image_speed, 0);
  auto* entity = rt.create<g::par_entity>(0, 0);
  EXPECT_TRUE(entity->Collider);
  // Creation values reach the fields by name, as rooms place entities.
  fw::Record values;
  values.set("StartNode", "npc_yang_daily_first");
  values.set("Collider", false);
  auto id = rt.instance_create_layer(0, 0, "Instances", g::par_entity::objectIndex(), &values);
  EXPECT_EQ(rt.get<g::par_entity>(id)->StartNode, "npc_yang_daily_first");
  EXPECT_FALSE(rt.get<g::par_entity>(id)->Collider);
}

TEST_F(FloatingItem, BobsOnTheWallClockWhateverTheFrameTime) {
  auto* item = rt.create<g::par_item>(10, 20);
  struct Case {
    double ms;
    double frameMicros;
    double y;
  } const cases[] = {
      {0, 16667, 20},
      {atPhase(std::numbers::pi / 2), 16667, 20.8},
      {atPhase(std::numbers::pi / 2), 100000, 20.8},  // a slow frame bobs no further
      {atPhase(std::numbers::pi), 16667, 20},
      {atPhase(3 * std::numbers::pi / 2), 33333, 19.2},
  };
  for (const Case& c : cases) {
    clockMs = c.ms;
    rt.setFrameMicros(c.frameMicros);
    rt.runStep();
    EXPECT_NEAR(item->y, c.y, 1e-9) << c.ms << " ms";
    EXPECT_EQ(item->x, 10);
  }
  EXPECT_EQ(item->image_speed, 1);  // animates while the game runs
}

TEST_F(FloatingItem, StandsStillWhilePaused) {
  auto* item = rt.create<g::par_item>(10, 20);
  clockMs = atPhase(std::numbers::pi / 2);
  rt.runStep();
  coreGlobal.gamePause = true;
  clockMs = atPhase(3 * std::numbers::pi / 2);
  rt.runStep();
  EXPECT_NEAR(item->y, 20.8, 1e-9);
  EXPECT_EQ(item->image_speed, 0);
  coreGlobal.gamePause = false;
  rt.runStep();
  EXPECT_NEAR(item->y, 19.2, 1e-9);
  EXPECT_EQ(item->image_speed, 1);
}

// Depth follows the bottom edge of the box, also while the item bobs.
TEST_F(FloatingItem, DepthIsMinusTheBottomOfTheBox) {
  fw::SpriteMeta m;
  m.name = "spr_test_item";
  m.width = m.height = 16;
  m.xorigin = 8;
  m.yorigin = 16;  // feet at the instance's y
  m.bboxLeft = 2;
  m.bboxTop = 4;
  m.bboxRight = 13;
  m.bboxBottom = 11;  // four transparent rows under the box
  const int spr = fw::assets().addSprite(m);

  auto* bare = rt.create<g::par_entity>(0, 50);  // no sprite: its y
  auto* item = rt.create<g::par_item>(10, 20);
  item->sprite_index = spr;
  clockMs = atPhase(std::numbers::pi / 2);
  rt.runStep();
  EXPECT_EQ(bare->depth, -50);
  // Box rows 4 .. 11 of the sprite sit at y - 12 .. y - 5; the last covered pixel row is
  // y - 5 = 15.8 here.
  EXPECT_NEAR(item->depth, -(20.8 - 5), 1e-9);
  item->image_yscale = 2;
  rt.runStep();
  EXPECT_NEAR(item->depth, -(20.8 - 9), 1e-9);
}

}  // namespace
