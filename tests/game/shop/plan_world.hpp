#pragma once
// The day's recipe plan as its tests need it: the game's modules, the shop's real tables and
// sprites, the verb layer over fresh devices (keyboard as the source), a preparation room,
// and helpers to open the panel, press keys for one frame and fill the backpack.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/devices.hpp"
#include "engine/input/keycodes.hpp"
#include "engine/input/verbs.hpp"
#include "game/shop/plan/obj_button_selectRecipes.hpp"
#include "game/shop/plan/obj_button_selectRecipes_menu.hpp"
#include "game/shop/plan/obj_selectRecipes.hpp"
#include "game/shop/plan/obj_selectRecipes_menu.hpp"
#include "game/shop/plan/plan_globals.hpp"
#include "game/shop/shop_globals.hpp"
#include "game/ui/input/input_globals.hpp"
#include "game/ui/input/verb_table.hpp"
#include "game/ui/items/item_slots.hpp"
#include "game/ui/ui_globals.hpp"
#include "tests/game/shop/shop_world.hpp"
#include "tests/support/game_sprites.hpp"
#include "tests/support/game_world.hpp"

namespace plantest {

using namespace fw::game;

// The new game's learned set, and every milk-tea recipe of the table.
inline const std::vector<std::string> kNewGameRecipes{"Beverage_Menu_0000", "Beverage_Menu_0001",
                                                      "Beverage_Menu_0002", "Beverage_Menu_0003"};
inline std::vector<std::string> learnedUpTo(int last) {
  std::vector<std::string> out;
  char id[32];
  for (int i = 0; i <= last; ++i) {
    std::snprintf(id, sizeof id, "Beverage_Menu_%04d", i);
    out.emplace_back(id);
  }
  return out;
}
inline fw::Value planned(const char* recipe, int count) { return fw::Value::arrayOf({fw::Value(recipe), fw::Value(count)}); }

class PlanWorld : public fw::test::GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    fw::test::loadGameSprites();
    shoptest::loadShopTables();
    fw::input::Devices::setCurrent(&devices);
    fw::input::Verbs::setCurrent(&verbs);
    devices.os().setHeadless(true);
    verbs.setTable(gameVerbTable());
    uiGlobal.input_source = InputSource::Keyboard;
    uiGlobal.PlayerBackpack = emptyItemSlots(18);
    shopGlobal.usableRecipe = kNewGameRecipes;
    shopGlobal.optionalRecipe.clear();
    rt.addRoom(fw::test::testRoom("room_beveragesShop_0_preparation", 336, 192));
    ASSERT_TRUE(rt.start(room("room_beveragesShop_0_preparation")));
  }
  void TearDown() override {
    fw::input::Devices::setCurrent(nullptr);
    fw::input::Verbs::setCurrent(nullptr);
    GameWorld::TearDown();
  }

  void frame(const std::function<void()>& events = {}) {
    devices.beginFrame();
    if (events) events();
    verbs.update();
    rt.runFrame();
  }
  void idle(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // A key pressed for one frame and let go on the next.
  void tap(int vk) {
    frame([&] { devices.keyDown(vk); });
    frame([&] { devices.keyUp(vk); });
  }
  void taps(int vk, int n) {
    for (int i = 0; i < n; ++i) tap(vk);
  }
  void clickAt(double x, double y) {
    frame([&] {
      devices.mouseMove(x, y);
      devices.mouseButton(1, true);
    });
    frame([&] { devices.mouseButton(1, false); });
  }
  void wheel(int notches) {
    frame([&] { devices.mouseWheel(notches); });
  }

  // The panel opened as the recipe-menu button does, slid in (31 frames at 60 per second).
  obj_selectRecipes* open() {
    obj_selectRecipes* p = openRecipePlan();
    idle(31);
    return p;
  }
  obj_selectRecipes* panel() const { return rt.first<obj_selectRecipes>(); }
  obj_selectRecipes_menu* catalogue() const { return rt.first<obj_selectRecipes_menu>(); }
  obj_button_selectRecipes* slot(int i) const {
    const auto& list = planGlobal.buttonList_selectRecipes;
    return i < static_cast<int>(list.size()) ? rt.get<obj_button_selectRecipes>(list[static_cast<std::size_t>(i)])
                                             : nullptr;
  }
  // Highlights slot i with the keys from nothing chosen and opens it; the catalogue slides in.
  void openSlot(int i) {
    taps(fw::input::vk::Right, i + 1);
    tap('F');
    idle(31);
  }
  obj_button_selectRecipes_menu* selectedCard() const {
    const auto* m = catalogue();
    return m ? m->cardAt(m->grid.selected_x, m->grid.selected_y) : nullptr;
  }
  std::string shown() const {
    const fw::Value& v = planGlobal.selectedRecipe_selectRecipes;
    return v.isString() ? v.str() : std::string();
  }
  void hold(const char* item, int n) { addItem(uiGlobal.PlayerBackpack, item, n); }

  fw::input::Devices devices;
  fw::input::Verbs verbs{devices};
};

}  // namespace plantest
