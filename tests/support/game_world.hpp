#pragma once
// The game as a test sets it up: its modules installed and their objects registered, a
// fresh run state with every name bound, no trigger listeners, and a runtime of our own
// (fixed step) with rooms made by the test. Fixtures derive from it and add what their
// subsystem needs.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/runtime/runtime.hpp"
#include "game/core/events/trigger_events.hpp"
#include "game/core/globals.hpp"
#include "game/modules.hpp"
#include "tests/support/test_rooms.hpp"

namespace fw::test {

// Installs the modules and registers their objects and names (safe to call again).
inline void startGameModules() {
  game::installGameModules();
  game::resetGlobals();
  game::registerGlobals();
  game::registerGameObjects();
  game::clearTriggerListeners();
  game::clearPostedTriggerEvents();
}

class GameWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    startGameModules();
    Runtime::setCurrent(&rt);
    rt.setFixedStep(true);
  }
  void TearDown() override {
    Runtime::setCurrent(nullptr);
    game::clearTriggerListeners();
    game::resetGlobals();
  }

  void addRoom(const std::string& name) { rt.addRoom(testRoom(name)); }
  void addRooms(std::initializer_list<const char*> names) {
    for (const char* n : names) addRoom(n);
  }
  int room(const char* name) { return rt.findRoom(name); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) rt.runFrame();
  }

  Runtime rt;
};

}  // namespace fw::test
