#pragma once
// A runtime with one room and the game's verb table over fresh input devices, driven frame
// by frame the way the app does: new input frame, events, verb layer, then the game's frame.
// Fixtures derive from it and register the objects they test before calling SetUp().
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/verbs.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/ui/input/verb_table.hpp"
#include "tests/support/test_rooms.hpp"

namespace fw::test {

class InputWorldBase : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::setCurrent(&rt);
    input::Devices::setCurrent(&devices);
    input::Verbs::setCurrent(&verbs);
    devices.os().setHeadless(true);  // the clipboard stays in the process
    verbs.setTable(game::gameVerbTable());
    rt.setFixedStep(true);
    rt.addRoom(testRoom("room_test"));
    rt.start(0);
  }
  void TearDown() override {
    Runtime::setCurrent(nullptr);
    input::Devices::setCurrent(nullptr);
    input::Verbs::setCurrent(nullptr);
  }
  void frame(const std::function<void()>& events = {}) {
    devices.beginFrame();
    if (events) events();
    verbs.update();
    rt.runFrame();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }

  Runtime rt;
  input::Devices devices;
  input::Verbs verbs{devices};
};

}  // namespace fw::test
