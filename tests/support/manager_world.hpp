#pragma once
// A run of the game without the window: the real tables and objects, the game's verb table
// over fresh input devices, rooms made in the test, the save manager, and a storage folder
// of the test's own (removed at the end), driven frame by frame the way the app does.
// Fixtures call startWorld() from their SetUp and add what they need on top.
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>

#include "engine/files/paths.hpp"
#include "engine/input/verbs.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/globals.hpp"
#include "game/core/persistence/obj_save_and_load.hpp"
#include "game/ui/input/verb_table.hpp"
#include "tests/engine/files/temp_dir.hpp"
#include "tests/support/game_world.hpp"
#include "tests/support/test_rooms.hpp"

namespace fw::test {

class ManagerWorld : public ::testing::Test {
 protected:
  // The storage folder is <temp>/<prefix><pid>_<test>; the rooms are made in that order and
  // the run starts in `first`.
  void startWorld(const std::string& prefix, std::initializer_list<const char*> rooms, const char* first) {
    const char* src = std::getenv("FW_SOURCE_DIR");
    files::setGameRoot(src ? src : ".");
    storage = std::filesystem::temp_directory_path() /
              (prefix + std::to_string(::getpid()) + "_" + testutil::testFolderName());
    std::filesystem::remove_all(storage);
    std::filesystem::create_directories(storage);
    files::setStorageRoot(storage);
    startGameModules();
    Runtime::setCurrent(&rt);
    input::Devices::setCurrent(&devices);
    input::Verbs::setCurrent(&verbs);
    devices.os().setHeadless(true);
    verbs.setTable(game::gameVerbTable());
    rt.setFixedStep(true);
    for (const char* name : rooms) rt.addRoom(testRoom(name));
    rt.start(rt.findRoom(first));
    rt.create<game::obj_save_and_load>(0, 0);
  }
  void TearDown() override {
    rt.game_end();
    rt.endFrame();
    Runtime::setCurrent(nullptr);
    input::Devices::setCurrent(nullptr);
    input::Verbs::setCurrent(nullptr);
    game::resetGlobals();
    std::filesystem::remove_all(storage);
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
  void press(int key) {
    frame([&] { devices.keyDown(key); });
    frame([&] { devices.keyUp(key); });
  }

  Runtime rt;
  input::Devices devices;
  input::Verbs verbs{devices};
  std::filesystem::path storage;
};

}  // namespace fw::test
