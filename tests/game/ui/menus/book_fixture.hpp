#pragma once
// A run with a game manager past its first step, the game's verb table over fresh input
// devices, rooms made here (room_Dungeon among them), a small Items table and a backpack
// of 18 slots, driven frame by frame the way the app does.
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <memory>
#include <string>

#include "engine/files/csv.hpp"
#include "engine/files/paths.hpp"
#include "engine/input/keycodes.hpp"
#include "engine/input/verbs.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/events/trigger_events.hpp"
#include "game/core/game/obj_game.hpp"
#include "game/core/globals.hpp"
#include "game/core/persistence/obj_save_and_load.hpp"
#include "game/ui/input/verb_table.hpp"
#include "game/ui/items/item_slot.hpp"
#include "game/ui/menus/obj_mainMenu.hpp"
#include "game/ui/menus/obj_mainMenu_backPack_block.hpp"
#include "game/ui/menus/obj_mainMenu_backPack_block_hover.hpp"
#include "game/ui/ui_globals.hpp"
#include "tests/support/game_world.hpp"
#include "tests/support/manager_world.hpp"
#include "tests/support/test_rooms.hpp"
#include "tests/engine/files/temp_dir.hpp"

namespace fw::game {
// "Items_0001 x 5" in a failed comparison.
inline void PrintTo(const ItemSlot& s, std::ostream* os) { *os << (s.empty() ? std::string("empty") : s.id + " x " + std::to_string(s.count)); }
}  // namespace fw::game

namespace book_test {

namespace vk = fw::input::vk;
using namespace fw::game;

// Items of the table below.
inline constexpr const char* Tea = "Items_0001";     // MaxStack 10, dumpable
inline constexpr const char* Milk = "Items_0002";    // MaxStack 10, not dumpable
inline constexpr const char* Odd = "Items_0003";     // no Sprite, no Name; Dumpable "yes"
inline constexpr const char* Loose = "Items_0004";   // no MaxStack

inline const char* kItemsCsv =
    "ID,Sprite,Name,Description,MaxStack,Dumpable\n"
    "Items_0001,spr_item_boba,item_boba_name,item_boba_describe,10,1\n"
    "Items_0002,spr_item_boba,item_boba_name,item_boba_describe,10,0\n"
    "Items_0003,,,,10,yes\n"
    "Items_0004,spr_item_boba,item_boba_name,item_boba_describe,,1\n";

class BookWorld : public fw::test::ManagerWorld {
 protected:
  void SetUp() override {
    startWorld("fw_book_", {"room_test", "room_Dungeon"}, "room_test");
    game = rt.create<obj_game>(0, 0);
    game->persistent = true;
    game->init = true;
    coreGlobal.Localdata_Items = std::make_shared<const fw::files::CsvTable>(fw::files::parseCsv(kItemsCsv));
    uiGlobal.PlayerBackpack = emptyItemSlots(18);
    uiGlobal.CountPlayerBackpack = 18;
    uiGlobal.input_source = InputSource::Keyboard;
    coreGlobal.gamePause = false;
    coreGlobal.timeFlow = true;
  }
  void pressTogether(int a, int b) {
    frame([&] {
      devices.keyDown(a);
      devices.keyDown(b);
    });
    frame([&] {
      devices.keyUp(a);
      devices.keyUp(b);
    });
  }
  void click(double x, double y, int button = 1) {
    frame([&] {
      devices.mouseMove(x, y);
      devices.mouseButton(button, true);
    });
    frame([&] { devices.mouseButton(button, false); });
  }

  obj_mainMenu* book() { return rt.first<obj_mainMenu>(); }
  // Frames until the book stands in `state` (at most `limit`); -1 if it never does.
  int until(const char* state, int limit = 200) {
    for (int n = 0; n <= limit; ++n) {
      if (book() && book()->stateName() == state) return n;
      frame();
    }
    return -1;
  }
  // Opens the book at `page` (B or Escape) and waits until the page is shown.
  obj_mainMenu* openAt(int page) {
    press(page == 0 ? vk::letter('B') : vk::Escape);
    EXPECT_GE(until(page == 0 ? "0" : "1"), 0);
    return book();
  }
  obj_mainMenu_backPack_block* block(int slot) {
    obj_mainMenu* b = book();
    return b ? rt.get<obj_mainMenu_backPack_block>(b->blockAt(slot % 6, slot / 6)) : nullptr;
  }
  obj_mainMenu_backPack_block_hover* held() { return rt.first<obj_mainMenu_backPack_block_hover>(); }
  void put(int slot, const char* id, int count) { uiGlobal.PlayerBackpack[static_cast<std::size_t>(slot)] = {id, count}; }
  const ItemSlot& at(int slot) { return uiGlobal.PlayerBackpack[static_cast<std::size_t>(slot)]; }

  obj_game* game = nullptr;
};

}  // namespace book_test
