/*
 * Gives each test its own runtime and its own storage folder. SetUp sets the file roots before it
 * starts the modules, makes the runtime current, then adds the rooms, starts the run and creates
 * the save-and-load object. The game manager is left to makeGame(), so a test can change the seed
 * or the rooms before start-up reads them. TearDown ends the run, resets the globals and deletes
 * the folder.
 */
#pragma once
// A run of the game's core without the window: the real tables and save defaults, the real
// objects, and rooms made in the test, so the game manager's start-up can be checked.
#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/files/paths.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/game/obj_game.hpp"
#include "game/core/globals.hpp"
#include "game/core/persistence/obj_save_and_load.hpp"
#include "game/core/persistence/save_file.hpp"
#include "tests/support/game_world.hpp"
#include "game/core/events/trigger_events.hpp"
#include "tests/support/test_rooms.hpp"
#include "tests/engine/files/temp_dir.hpp"

namespace ctest {

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    const char* src = std::getenv("FW_SOURCE_DIR");
    fw::files::setGameRoot(src ? src : ".");
    // The process id and the test's name keep test processes running side by side out of each
    // other's saves.
    storage = fs::temp_directory_path() / ("fw_core_" + std::to_string(::getpid()) + "_" +
                                           "_" + fw::testutil::testFolderName());
    fs::remove_all(storage);
    fs::create_directories(storage);
    fw::files::setStorageRoot(storage);
    fw::test::startGameModules();
    fw::Runtime::setCurrent(&rt);
    rt.setFixedStep(true);
    for (const char* name : {"room_title", "room_parent", "room_opening", "room_myroom", "room_huge", "room_Dungeon"})
      rt.addRoom(room(name));
    rt.start(0);
    rt.create<fw::game::obj_save_and_load>(0, 0);
  }
  void TearDown() override {
    // The run ends while this runtime is still the current one; only then is the current pointer
    // cleared.
    rt.game_end();
    rt.endFrame();
    fw::Runtime::setCurrent(nullptr);
    fw::game::resetGlobals();
    std::filesystem::remove_all(storage);
  }
  static fw::RoomDef room(const std::string& name, int w = 320, int h = 192) {
    return fw::test::testRoom(name, w, h);
  }
  fw::game::obj_game* makeGame() { return rt.create<fw::game::obj_game>(0, 0); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) rt.runFrame();
  }

  fw::Runtime rt;
  std::filesystem::path storage;
};

}  // namespace ctest
