#pragma once
// A small Items table in place of the game's, a counter of "itemCount" posts and a record
// of the item-bar refreshes, shared by the item tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/value.hpp"
#include "engine/files/csv.hpp"
#include "game/core/globals.hpp"
#include "game/core/events/trigger_events.hpp"
#include "game/ui/hud/item_bar_refresh.hpp"
#include "game/ui/items/item_slot.hpp"
#include "game/modules.hpp"

namespace itest {

// Item ids of the table below.
inline constexpr const char* A = "Items_0101";  // MaxStack 5
inline constexpr const char* B = "Items_0200";  // MaxStack 5
inline constexpr const char* Seed = "Items_0100";  // MaxStack 99
inline constexpr const char* Rod = "Items_0120";   // MaxStack 1

inline const char* kItemsCsv =
    "id,Name,MaxStack\n"
    "Items_0100,seed,99\n"
    "Items_0101,apple,5\n"
    "Items_0120,rod,1\n"
    "Items_0200,pebble,5\n"
    "Items_9001,no stack,\n"
    "Items_9002,text stack,many\n"
    "Items_9003,zero stack,0\n"
    "Items_9004,half stack,2.5\n"
    "Items_9005,negative stack,-3\n";

inline fw::Value E() { return fw::Value(-1); }
inline fw::Value S(const char* id, int n) { return fw::Value::array({id, n}); }
inline fw::Value slots(std::initializer_list<fw::Value> entries) { return fw::Value::array(entries); }
inline fw::Value emptySlots(int n) { return fw::Value::arrayOf(fw::Array(static_cast<std::size_t>(n), E())); }

// Slot arrays are written as the save and scripts hold them; `typed` is the store the game
// holds for one.
inline fw::game::ItemSlots typed(const fw::Value& v) { return fw::game::slotsFromValue(v, "test").value(); }

// "[-1,[\"Items_0101\",5]]": readable in a failed comparison.
inline std::string show(const fw::Value& v) { return v.debugString(); }
inline std::string show(const fw::game::ItemSlots& s) { return fw::game::slotsToValue(s).debugString(); }
inline std::string show(const fw::game::ItemSlot& s) { return show(fw::game::ItemSlots{s}); }

class ItemsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::game::installGameModules();  // resetGlobals reaches every module's run state
    fw::game::resetGlobals();
    fw::game::coreGlobal.Localdata_Items = std::make_shared<const fw::files::CsvTable>(fw::files::parseCsv(kItemsCsv));
    fw::game::clearTriggerListeners();
    fw::game::clearPostedTriggerEvents();
    fw::game::addTriggerListener("itemCount", [this](std::string_view) { ++posts; });
    fw::game::setItemBarRefreshHandler([this](int slot) { refreshed.push_back(slot); });
  }
  void TearDown() override {
    fw::game::setItemBarRefreshHandler({});
    fw::game::clearTriggerListeners();
    fw::game::resetGlobals();
  }
  void clearCounters() {
    posts = 0;
    refreshed.clear();
  }

  int posts = 0;
  std::vector<int> refreshed;  // bar buttons refreshed, in call order
};

}  // namespace itest
