#pragma once
// The recipe room as the simulation tests need it: the game's modules, the real ingredient
// and recipe tables, the verb layer over fresh devices, and a 320 x 180 room with the
// drink rooms' instance layers. enter() can stand the free room's make station with its cup
// at rest (or where a test puts it) and its rim, so the free room's twins (walls, pour
// point) have something to follow.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/files/paths.hpp"
#include "engine/input/devices.hpp"
#include "engine/input/keycodes.hpp"
#include "engine/input/verbs.hpp"
#include "engine/runtime/room.hpp"
#include "game/core/globals.hpp"
#include "game/core/persistence/local_data.hpp"
#include "game/drinks/drinks_globals.hpp"
#include "game/drinks/room/free_room.hpp"
#include "game/drinks/sim/obj_bartendingController.hpp"
#include "game/drinks/sim/par_cupWall.hpp"
#include "game/drinks/sim/par_hardbody.hpp"
#include "game/ui/input/input_globals.hpp"
#include "game/ui/input/verb_table.hpp"
#include "game/ui/ui_globals.hpp"
#include "tests/support/game_world.hpp"

namespace drinktest {

// The free room's station; the tests stand its cup wherever they need it.
using obj_bartending_makeStation_free = fw::game::obj_bartending_makeStation_free;

inline fw::RoomDef drinkRoom(const std::string& name) {
  fw::RoomDef d;
  d.name = name;
  d.width = 320;
  d.height = 180;
  for (const char* layer : {"Instances", "Instances_2", "Instances_3", "Instances_4"}) {
    fw::LayerDef l;
    l.name = layer;
    d.layers.push_back(l);
  }
  return d;
}

class DrinkWorld : public fw::test::GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    fw::input::Devices::setCurrent(&devices);
    fw::input::Verbs::setCurrent(&verbs);
    devices.os().setHeadless(true);
    verbs.setTable(fw::game::gameVerbTable());
    oldRoot_ = fw::files::gameRoot();
    fw::files::setGameRoot(std::getenv("FW_SOURCE_DIR") ? std::getenv("FW_SOURCE_DIR") : FW_SOURCE_DIR_DEFAULT);
    fw::game::coreGlobal.Localdata_BeveragesShop_Ingredient = fw::game::LocalData_load("BeveragesShop_Ingredient.csv");
    fw::game::coreGlobal.Localdata_BeveragesShop_Menu = fw::game::LocalData_load("BeveragesShop_Menu.csv");
    ASSERT_TRUE(fw::game::coreGlobal.Localdata_BeveragesShop_Ingredient);
    for (int row = 1; row < fw::game::coreGlobal.Localdata_BeveragesShop_Ingredient->height(); ++row)
      fw::game::drinksGlobal.partCount.set(fw::game::coreGlobal.Localdata_BeveragesShop_Ingredient->at(0, row), 0);
    fw::game::uiGlobal.input_source = fw::game::InputSource::Keyboard;
    rt.addRoom(drinkRoom("room_beveragesShop_bartending_new"));
    rt.addRoom(drinkRoom("room_beveragesShop_bartending_free"));
    rt.addRoom(drinkRoom("room_elsewhere"));
  }
  void TearDown() override {
    fw::input::Devices::setCurrent(nullptr);
    fw::input::Verbs::setCurrent(nullptr);
    fw::files::setGameRoot(oldRoot_);
    GameWorld::TearDown();
  }

  // The room with the controller and, when asked, a cup at rest: the stand-in station,
  // its rim and the seven walls.
  fw::game::obj_bartendingController* enter(const char* roomName = "room_beveragesShop_bartending_free",
                                            bool withCup = true) {
    rt.start(rt.findRoom(roomName));
    auto* c = rt.create<fw::game::obj_bartendingController>(0, 0);
    if (withCup) {
      station = rt.create<obj_bartending_makeStation_free>(0, 0);
      station->cupX = 320;  // at rest in the open station
      station->cup_top = rt.create<fw::game::obj_cup_top>(320, 360, "Instances_4")->id();
      for (std::string_view w : fw::game::kCupWallFreeObjects)
        rt.instance_create_layer(80, 90, "Instances_3", fw::objects().find(w));
    }
    return c;
  }
  void frame(const std::function<void()>& events = {}) {
    devices.beginFrame();
    if (events) events();
    verbs.update();
    rt.runFrame();
  }
  void frames(int n, const std::function<void()>& events = {}) {
    for (int i = 0; i < n; ++i) frame(events);
  }
  void holdKey(int vk) { devices.keyDown(vk); }
  void releaseKey(int vk) { devices.keyUp(vk); }
  double count(const char* id) const { return fw::game::drinksGlobal.partCount.count(id); }
  void select(fw::game::obj_bartendingController& c, const char* id) {
    fw::game::drinksGlobal.selected = fw::Value(std::string(id));
    c.creat_ingredients();
    c.activation = true;
  }

  std::filesystem::path oldRoot_;
  fw::input::Devices devices;
  fw::input::Verbs verbs{devices};
  obj_bartending_makeStation_free* station = nullptr;
};

}  // namespace drinktest
