#pragma once
// A runtime with one room, the game's verb table and the input objects, driven frame by
// frame the way the app does: new input frame, events, verb layer, then the game's frame.
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/verbs.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/ui/input/input_globals.hpp"
#include "game/ui/input/register.hpp"
#include "game/ui/input/verb_table.hpp"
#include "tests/support/test_rooms.hpp"

class InputWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::game::registerInputObjects();
    fw::game::resetInputGlobals();
    fw::Runtime::setCurrent(&rt);
    fw::input::Devices::setCurrent(&devices);
    fw::input::Verbs::setCurrent(&verbs);
    verbs.setTable(fw::game::gameVerbTable());
    rt.setFixedStep(true);
    rt.addRoom(fw::test::testRoom("room_test"));
    rt.start(0);
  }
  void TearDown() override {
    fw::Runtime::setCurrent(nullptr);
    fw::input::Devices::setCurrent(nullptr);
    fw::input::Verbs::setCurrent(nullptr);
  }
  void frame(const std::function<void()>& events = {}) {
    devices.beginFrame();
    if (events) events();
    verbs.update();
    rt.runFrame();
  }
  fw::Runtime rt;
  fw::input::Devices devices;
  fw::input::Verbs verbs{devices};
};
