#pragma once
// A run with a game manager and the real tables, the game's verb table over fresh input
// devices, and rooms made here (room_Dungeon among them), driven frame by frame the way the
// app does. The manager's first step (the trip to the first room) is skipped: the test
// stands in the room it entered.
#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/files/paths.hpp"
#include "engine/input/keycodes.hpp"
#include "engine/input/verbs.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/events/trigger_events.hpp"
#include "game/core/game/obj_game.hpp"
#include "game/core/globals.hpp"
#include "game/core/persistence/obj_save_and_load.hpp"
#include "game/dungeon/dungeon_globals.hpp"
#include "game/dungeon/world/run/obj_dungeonGame.hpp"
#include "game/ui/input/verb_table.hpp"
#include "game/ui/popup/obj_popupNotification.hpp"
#include "game/ui/popup/obj_temporaryMenu.hpp"
#include "tests/support/game_world.hpp"
#include "tests/support/manager_world.hpp"
#include "tests/support/test_rooms.hpp"
#include "tests/engine/files/temp_dir.hpp"

namespace popup_test {

namespace fs = std::filesystem;
namespace vk = fw::input::vk;
using namespace fw::game;

class PopupWorld : public fw::test::ManagerWorld {
 protected:
  void SetUp() override { startWorld("fw_popup_", {"room_title", "room_test", "room_Dungeon"}, "room_test"); }

  // A game manager already past its first step, the game running and the clock on.
  obj_game* makeGame() {
    game = rt.create<obj_game>(0, 0);
    game->persistent = true;
    game->init = true;
    coreGlobal.gamePause = false;
    coreGlobal.timeFlow = true;
    return game;
  }
  // Enters room_Dungeon with its controller (the game manager comes along).
  obj_dungeonGame* enterDungeon() {
    rt.room_goto(rt.findRoom("room_Dungeon"));
    frame();
    coreGlobal.timeFlow = true;  // as the day clock had it; the controller stops it below
    return rt.create<obj_dungeonGame>(0, 0);
  }

  // One frame with the key going down (the release comes with the next frame's keyUp).
  void keyDownFrame(int key) {
    frame([&] { devices.keyDown(key); });
  }
  void keyUpFrame(int key) {
    frame([&] { devices.keyUp(key); });
  }
  void menu() { press(vk::Escape); }
  void interact() { press(vk::letter('F')); }

  // Frames until the window takes input (the rise is 0.3 s: 18 frames).
  template <typename W>
  int untilActive(W* w) {
    int n = 0;
    while (rt.exists(w->id()) && !w->activation && n < 60) {
      frame();
      ++n;
    }
    return n;
  }
  template <typename W>
  int untilGone(fw::InstanceId id) {
    int n = 0;
    while (rt.exists(id) && n < 120) {
      frame();
      ++n;
    }
    return n;
  }

  obj_game* game = nullptr;
};

}  // namespace popup_test
