// The wipe and the dialogue box both hold the player; whichever lets go first, the player
// stays locked until the other does, then gets back the state it had before the first.
#include <gtest/gtest.h>

#include "engine/input/devices.hpp"
#include "engine/input/keycodes.hpp"
#include "engine/input/verbs.hpp"
#include "game/core/language/conversation.hpp"
#include "game/core/language/dialogue_functions.hpp"
#include "game/ui/input/verb_table.hpp"
#include "tests/support/dialogue_world.hpp"

using namespace fw::game;
namespace vk = fw::input::vk;

namespace {

class LockOrder : public ttest::DialogueWorld {
 protected:
  void SetUp() override {
    DialogueWorld::SetUp();
    loadDialogue("title: Short\n---\nOnly line.\n===\n", "lock_order.yarn");
    startIn("room_a");
    player = makePlayer();
    player->setState(obj_player::State::run);
  }
  // Interact until the conversation is over and the box closes (no frame after that).
  void closeBox() {
    for (int i = 0; i < 4 && rt.exists<obj_textbox>(); ++i) frameWith(vk::letter('F'));
  }
  obj_player* player = nullptr;
};

TEST_F(LockOrder, TheBoxLetsGoFirst) {
  setTarget("room_b");
  createTransition();
  textbox_open("Short");
  closeBox();
  ASSERT_FALSE(rt.exists<obj_textbox>());
  EXPECT_EQ(player->stateName(), "lock") << "the wipe still holds it";
  while (rt.exists<obj_transition>()) frameWith();
  EXPECT_EQ(player->stateName(), "run");
  frameWith();
  EXPECT_EQ(player->stateName(), "idle") << "the next walking step without input stands it";
}

TEST_F(LockOrder, TheWipeLetsGoFirst) {
  setTarget("room_b");
  createTransition();
  for (int i = 0; i < coverFrames() + 2; ++i) frameWith();
  ASSERT_EQ(rt.roomName(), "room_b");
  textbox_open("Short");
  while (rt.exists<obj_transition>()) frameWith();
  ASSERT_TRUE(rt.exists<obj_textbox>());
  EXPECT_EQ(player->stateName(), "lock") << "the box still holds it";
  closeBox();
  EXPECT_EQ(player->stateName(), "run");
}

TEST_F(LockOrder, ABoxOpenedFirstAndAWipeItStarts) {
  textbox_open("Short");
  frameWith();
  setTarget("room_b");
  createTransition();
  for (int i = 0; i < coverFrames() + 2; ++i) frameWith();
  EXPECT_FALSE(rt.exists<obj_textbox>()) << "the room change closed it";
  EXPECT_EQ(player->stateName(), "lock");
  while (rt.exists<obj_transition>()) frameWith();
  EXPECT_EQ(player->stateName(), "run");
}

}  // namespace
