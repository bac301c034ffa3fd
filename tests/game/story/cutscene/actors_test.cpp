// The actors and props: walking paths at their speeds, stopping and going on, the scan that
// lights up what an actor passes, the drink bubbles, and the bus's tremble.
#include <cmath>

#include "game/core/globals.hpp"
#include "game/story/cutscene/cutscene_props.hpp"
#include "game/story/cutscene/obj_cutscene_npc.hpp"
#include "game/town/npc/npc_steps.hpp"
#include "tests/game/story/cutscene/cutscene_world.hpp"

using namespace fw::game;
using ctest::countingAction;

namespace {

class ActorTest : public ctest::CutsceneWorld {
 protected:
  void SetUp() override {
    CutsceneWorld::SetUp();
    // Path 1: 100 px to the right. Path 2: 100 px right, slowing to 5 % over its last half.
    addRoomWithPaths("room_paths", {{1, {{0, 0, 100}, {100, 0, 100}}},
                                    {2, {{0, 0, 100}, {50, 0, 100}, {100, 0, 5}}}});
    ASSERT_TRUE(rt.start(0));
    storyGlobal.cutScenrs_current_key = fw::Value("opening");
  }
  int done = 0;
  obj_cutscene_npc* actorOf(obj_cutscene* c, const char* key) {
    return rt.get<obj_cutscene_npc>(c->characters[key]);
  }
};

TEST_F(ActorTest, AnActorWalksHalfAPixelPerFrameUnitAtAnyFrameRate) {
  for (double dt : {1.0, 2.0}) {
    SCOPED_TRACE(dt);
    coreGlobal.Delta_time = dt;
    obj_cutscene* c = cutscene_creat({cutscene_character_creat(20, 40, 0, "player"),
                                      cutscene_character_pathStart("player", 1, 0.5),
                                      cutscene_character_pathing("player"), cutscene_wait(1000)});
    frames(2);
    obj_cutscene_npc* a = actorOf(c, "player");
    ASSERT_NE(a, nullptr);
    const double x0 = a->x;
    frames(10);
    EXPECT_NEAR(a->x - x0, 10 * 0.5 * dt, 1e-9);
    EXPECT_DOUBLE_EQ(a->y, 40);  // the path is moved to start at the actor
    EXPECT_EQ(a->stateName(), "run");
    rt.destroy(c->id());
    a->instance_destroy();
  }
  coreGlobal.Delta_time = 1;
}

TEST_F(ActorTest, StoppingAndContinuingResumesThePathWhereTheActorStood) {
  obj_cutscene* c = cutscene_creat({cutscene_character_creat(0, 0, 0, "dianzhang"),
                                    cutscene_character_pathStart("dianzhang", 1, 0.5), cutscene_wait(20.0 / 60),
                                    cutscene_character_stop("dianzhang"), cutscene_wait(1),
                                    cutscene_character_continue("dianzhang"), cutscene_character_pathing("dianzhang"),
                                    countingAction(&done)});
  frames(23);
  obj_cutscene_npc* a = actorOf(c, "dianzhang");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->stateName(), "idle");
  const double stoppedAt = a->x;
  frames(40);
  EXPECT_DOUBLE_EQ(a->x, stoppedAt);
  frames(30);
  EXPECT_EQ(a->stateName(), "run");
  EXPECT_GT(a->x, stoppedAt);
  EXPECT_LT(a->x, stoppedAt + 16);  // on from where it stood, not from the start again
  frames(300);
  EXPECT_EQ(done, 1);
  EXPECT_NEAR(a->x, 100, 1e-6);
  EXPECT_EQ(a->stateName(), "idle");
}

TEST_F(ActorTest, TheScanLightsTheNearestInteractiveEntityInReachAndLetsItGoOutOfReach) {
  // Two entities beside the path, one of them not interactive; nothing runs their interaction.
  // A 2 x 2 box centred on the entity's origin.
  fw::SpriteMeta box;
  box.name = "spr_test_station";
  box.width = box.height = 2;
  box.xorigin = box.yorigin = 1;
  box.bboxLeft = box.bboxTop = 0;
  box.bboxRight = box.bboxBottom = 1;
  box.frames = 1;
  const int sprite = fw::assets().addSprite(box);
  auto* near = rt.create<par_entity>(50, 1, "Instances");
  auto* inert = rt.create<par_entity>(30, 1, "Instances");
  near->sprite_index = inert->sprite_index = sprite;
  near->InteractiveEvent = true;
  inert->InteractiveEvent = false;
  obj_cutscene* c = cutscene_creat({cutscene_character_creat(0, 8, 0, "dianzhang"),
                                    cutscene_character_collision("dianzhang"),
                                    cutscene_character_pathStart("dianzhang", 1, 1), cutscene_wait(1000)});
  frames(3);
  obj_cutscene_npc* a = actorOf(c, "dianzhang");
  ASSERT_TRUE(a->interactCheck_start);
  bool litInert = false, litNear = false;
  double litFrom = -1, litTo = -1;
  for (int i = 0; i < 100; ++i) {
    frame();
    litInert |= inert->select;
    if (near->select) {
      litNear = true;
      if (litFrom < 0) litFrom = a->x;
      litTo = a->x;
    }
  }
  EXPECT_FALSE(litInert);
  EXPECT_TRUE(litNear);
  // Lit while the interaction point (8 px above the feet: at the box's height) is within
  // 10 px of the box, x 49..50.
  EXPECT_NEAR(litFrom, 39, 1.01);
  EXPECT_NEAR(litTo, 60, 1.01);
  EXPECT_FALSE(near->select);
  EXPECT_EQ(a->lastCheck, fw::kNoInstance);
}

TEST_F(ActorTest, ABubbleIsReusedPerActorAndDrawsNothingWithoutAPicture) {
  obj_cutscene* c = cutscene_creat({cutscene_character_creat(0, 0, 0, "dianzhang"),
                                    cutscene_draw_recipe("dianzhang", "obj_cutscene_draw_recipe", "-4"),
                                    cutscene_draw_recipe("dianzhang", "obj_cutscene_draw_recipe", "-4"),
                                    cutscene_draw_recipe("dianzhang", "obj_cutscene_draw_recipe_customer", "-4"),
                                    cutscene_wait(1000)});
  frames(5);
  EXPECT_EQ(rt.count<obj_cutscene_draw_recipe_customer>(), 1);
  EXPECT_EQ(rt.count<obj_cutscene_draw_recipe>(), 2);  // the customer's counts as a bubble too
  auto* b = rt.first<obj_cutscene_draw_recipe>();
  EXPECT_EQ(b->target, c->characters["dianzhang"]);
  EXPECT_EQ(b->ingSpr, -4);
  EXPECT_DOUBLE_EQ(b->depth, -11000);
}

TEST_F(ActorTest, TheBusTremblesOnlyOnAPathAndOnlyWhereItRunsSlow) {
  obj_cutscene* c = cutscene_creat({cutscene_instance_creat(10, 20, 0, "bus", "obj_bus_cutscene"),
                                    cutscene_change_variable("obj_bus_cutscene", 0, "shake", fw::Value(true)),
                                    cutscene_wait(1000)});
  frames(3);
  auto* bus = rt.get<obj_bus_cutscene>(c->instances["bus"]);
  ASSERT_NE(bus, nullptr);
  ASSERT_TRUE(bus->shake);
  for (int i = 0; i < 10; ++i) {
    frame();
    EXPECT_DOUBLE_EQ(bus->shakeX, bus->x);
    EXPECT_DOUBLE_EQ(bus->shakeY, bus->y);
  }
  bus->startPath(authoredPath(rt.room(), 2), 1);
  frames(5);  // full speed: still
  EXPECT_DOUBLE_EQ(bus->shakeStrength(), 0);
  EXPECT_DOUBLE_EQ(bus->shakeX, bus->x);
  bool moved = false;
  for (int i = 0; i < 400 && bus->onPath(); ++i) {
    frame();
    const double s = bus->shakeStrength();
    EXPECT_LE(std::abs(bus->shakeX - bus->x), s + 1e-12);
    moved |= bus->shakeX != bus->x;
    if (bus->pathSpeedFactor() <= 10) {
      EXPECT_DOUBLE_EQ(s, 0.5);
    }
  }
  EXPECT_TRUE(moved);
}

TEST_F(ActorTest, APropOnAPathIsDoneWhereItsPathSlowsBelowTenPerCent) {
  int after = 0;
  obj_cutscene* c = cutscene_creat({cutscene_instance_creat(0, 50, 0, "train", "obj_train_cutscene"),
                                    cutscene_instance_pathStart("train", 2, 1), cutscene_instance_pathing("train"),
                                    countingAction(&after)});
  frame();  // the train is made in the first step; the runner ends with its last action
  const fw::InstanceId trainId = c->instances["train"];
  frames(299);
  EXPECT_EQ(after, 1);
  auto* train = rt.get<obj_train_cutscene>(trainId);
  ASSERT_NE(train, nullptr);
  EXPECT_FALSE(train->onPath());
  EXPECT_GT(train->x, 90);  // the last stretch, where the factor falls below 10 %
  EXPECT_LT(train->x, 100);
  EXPECT_DOUBLE_EQ(train->image_speed, 0);
}

}  // namespace
