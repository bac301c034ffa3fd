// par_entity: the values rooms and quests set, the quest sign kept while HasQuest holds, the
// depth by the box's bottom, and the default interaction and key hint.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/assets.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/entity/par_entity.hpp"
#include "tests/support/game_world.hpp"

namespace g = fw::game;

namespace {

class Entity : public fw::test::GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    fw::assets().reset();
    fw::SpriteMeta m;
    m.name = "spr_test_entity";
    m.width = 16;
    m.height = 24;
    m.xorigin = 8;
    m.yorigin = 24;
    m.bboxLeft = 2;
    m.bboxTop = 12;
    m.bboxRight = 13;
    m.bboxBottom = 21;  // two clear rows under the box
    sprite = fw::assets().addSprite(m);
    saved = g::services();
    addRoom("room_a");
    ASSERT_TRUE(rt.start(room("room_a")));
  }
  void TearDown() override {
    g::services() = saved;
    GameWorld::TearDown();
  }
  g::par_entity* make(double x = 100, double y = 80) {
    auto* e = rt.create<g::par_entity>(x, y, "Instances");
    e->sprite_index = sprite;
    return e;
  }
  int signs() { return rt.count(fw::objects().find("obj_questSign")); }

  int sprite = -4;
  g::Services saved;
};

TEST_F(Entity, DefaultsAndTheRoomsValuesBeforeCreate) {
  auto* e = make();
  EXPECT_EQ(e->StartNode, "empty");
  EXPECT_TRUE(e->Collider);
  EXPECT_FALSE(e->InteractiveEvent);
  EXPECT_FALSE(e->HasQuest);
  EXPECT_FALSE(e->select);
  EXPECT_EQ(e->questSign, fw::kNoInstance);
  EXPECT_EQ(e->image_speed, 0) << "a still frame";

  fw::Record values;
  values.set("StartNode", fw::Value("Hello"));
  values.set("Collider", fw::Value(false));
  values.set("InteractiveEvent", fw::Value(true));
  values.set("select", fw::Value(true));
  auto* placed = rt.get<g::par_entity>(rt.instance_create_layer(10, 10, "Instances", g::par_entity::objectIndex(), &values));
  EXPECT_EQ(placed->StartNode, "Hello");
  EXPECT_FALSE(placed->Collider);
  EXPECT_TRUE(placed->InteractiveEvent);
  EXPECT_FALSE(placed->select) << "made by create, not by the room";
}

// One sign however long HasQuest holds, placed once above the sprite; gone the step it
// clears; a new one when it is set again.
TEST_F(Entity, TheQuestSignFollowsHasQuestStepByStep) {
  auto* e = make(100, 80);
  e->HasQuest = true;
  rt.runFrame();
  ASSERT_EQ(signs(), 1);
  const fw::InstanceId first = e->questSign;
  const fw::Instance* sign = rt.find(first);
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(sign->x, 100);
  EXPECT_EQ(sign->y, 80 - 24) << "the entity's sprite height above it";
  e->x = 160;  // the sign stays where it was made
  for (int i = 0; i < 5; ++i) rt.runFrame();
  EXPECT_EQ(signs(), 1);
  EXPECT_EQ(e->questSign, first);
  EXPECT_EQ(rt.find(first)->x, 100);

  e->HasQuest = false;
  rt.runStep();
  EXPECT_EQ(signs(), 0);
  EXPECT_FALSE(rt.exists(first));
  rt.endFrame();
  e->HasQuest = true;
  rt.runFrame();
  EXPECT_EQ(signs(), 1);
  EXPECT_FALSE(e->questSign == first);
}

TEST_F(Entity, DepthIsMinusTheBottomOfTheBox) {
  auto* bare = rt.create<g::par_entity>(0, 50, "Instances");
  auto* e = make(100, 80);
  rt.runFrame();
  EXPECT_EQ(bare->depth, -50) << "no sprite: its y";
  EXPECT_EQ(e->depth, -(80 - 3)) << "box rows 12 .. 21 of a sprite whose origin is row 24";
}

// The default hint reads as talk when there is a dialogue, as use otherwise; the default
// interaction opens the dialogue at StartNode and does nothing without one.
TEST_F(Entity, TheDefaultHintAndInteraction) {
  std::vector<std::string> hints, opened;
  g::services().interactHint = [&](std::string_view key) { hints.emplace_back(key); };
  g::services().openDialogueBox = [&](std::string_view node) { opened.emplace_back(node); };

  auto* e = make();
  e->notic_button();
  e->interactive_event();
  EXPECT_TRUE(opened.empty());

  e->StartNode = "npc_yang_daily_first";
  e->notic_button();
  e->interactive_event();
  EXPECT_EQ(hints, (std::vector<std::string>{"notic_button_interact", "notic_button_chat"}));
  EXPECT_EQ(opened, std::vector<std::string>{"npc_yang_daily_first"});
}

}  // namespace
