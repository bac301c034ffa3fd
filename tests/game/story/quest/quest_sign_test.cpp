// The quest marker through core's contract: what the town's entities call to show it.
#include <gtest/gtest.h>

#include "game/core/contracts/quests.hpp"
#include "game/story/quest/obj_questSign.hpp"
#include "tests/support/game_world.hpp"

using namespace fw::game;

namespace {

// Exercises the quest service calls in two states. With a default-constructed service table, the
// calls must come back invalid, empty or undefined, or simply do nothing; in a running room,
// draw_questSign must create a real marker instance. The table is shared state reached through
// questServices(), so the first test keeps a copy and puts it back for whatever test runs next in
// the process.
TEST(QuestContract, EmptySlotsAnswerNothing) {
  const QuestServices saved = questServices();
  questServices() = QuestServices{};
  EXPECT_FALSE(draw_questSign(10, 20).valid());
  EXPECT_FALSE(get_quest_node("10").has_value());
  EXPECT_TRUE(activeQuestRows().empty());
  EXPECT_TRUE(questStatusValue("counter", fw::Value::record()).isUndefined());
  setTaskCounter("dungeonTask0");  // nothing to count on, nothing happens
  taskbar_update();
  questServices() = saved;
}

class QuestSignWorld : public fw::test::GameWorld {};

TEST_F(QuestSignWorld, TheSignStandsInFrontOfTheTownAtSixTenthsItsSize) {
  addRoom("room_a");
  ASSERT_TRUE(rt.start(room("room_a")));
  const fw::InstanceId id = draw_questSign(64, 40);
  auto* sign = rt.get<obj_questSign>(id);
  // An ASSERT, because the lines below dereference the pointer.
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(sign->layer(), "Instances");
  EXPECT_DOUBLE_EQ(sign->x, 64);
  EXPECT_DOUBLE_EQ(sign->y, 40);
  EXPECT_DOUBLE_EQ(sign->depth, -9999);
  EXPECT_DOUBLE_EQ(sign->image_xscale, 0.6);
  EXPECT_DOUBLE_EQ(sign->image_yscale, 0.6);
  EXPECT_NE(draw_questSign(64, 40), id) << "each call makes a marker of its own";
}

}  // namespace
