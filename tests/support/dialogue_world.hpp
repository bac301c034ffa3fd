#pragma once
// The travel world with a conversation loaded for the dialogue box and the game's verbs read
// from test-owned devices: for the tests of the box and of what waits on it.
#include <gtest/gtest.h>

#include <string_view>

#include "engine/input/devices.hpp"
#include "engine/input/verbs.hpp"
#include "game/core/language/conversation.hpp"
#include "game/core/language/dialogue_functions.hpp"
#include "game/ui/input/verb_table.hpp"
#include "tests/support/travel_world.hpp"

namespace ttest {

class DialogueWorld : public TravelWorld {
 protected:
  // From a fixture's SetUp, after TravelWorld::SetUp: the devices and verbs made current,
  // `script` loaded (named `file` in its messages), the box's dialogue functions registered.
  void loadDialogue(std::string_view script, std::string_view file) {
    fw::input::Devices::setCurrent(&devices);
    fw::input::Verbs::setCurrent(&verbs);
    verbs.setTable(fw::game::gameVerbTable());
    ASSERT_TRUE(fw::game::conversation().load(script, file));
    fw::game::textBox_function_load();
  }
  void TearDown() override {
    fw::input::Devices::setCurrent(nullptr);
    fw::input::Verbs::setCurrent(nullptr);
    fw::game::conversation().unload();
    TravelWorld::TearDown();
  }
  // One frame with `key` pressed (0: none); the key is let go before the next one.
  void frameWith(int key = 0) {
    devices.beginFrame();
    if (key) devices.keyDown(key);
    verbs.update();
    rt.runFrame();
    if (!key) return;
    devices.beginFrame();
    devices.keyUp(key);
    verbs.update();
  }

  fw::input::Devices devices;
  fw::input::Verbs verbs{devices};
};

}  // namespace ttest
