/*
 * Drives the HUD with scripted input, one whole frame at a time. SetUp makes this fixture's
 * devices and verbs the current ones and fills the globals the HUD reads, so it has to run before
 * makeHud. Each call of frame then carries the input from the devices through the verbs to the
 * runtime.
 */
#pragma once
// A game world with the verb layer over fresh devices, a small Items table and the rooms
// the HUD tells apart; HudWorld::makeHud() places the HUD in the current room.
#include <gtest/gtest.h>

#include <memory>

#include "engine/files/csv.hpp"
#include "engine/input/verbs.hpp"
#include "game/core/contracts/services.hpp"
#include "game/ui/hud/obj_HUD.hpp"
#include "game/ui/input/verb_table.hpp"
#include "game/ui/items/item_slot.hpp"
#include "game/ui/ui_globals.hpp"
#include "tests/support/game_world.hpp"

namespace htest {

// The last two rows are deliberately odd: a use without a separator beside a grid flag that is no
// number, and a well-formed use whose name is not a known one.
inline const char* kItemsCsv =
    "ID,Sprite,Name,MaxStack,UseFunction,WithGrid\n"
    "Items_0100,spr_item_boba,boba,99,-1,0\n"
    "Items_2000,spr_item_seed_cassava,seed,30,plant:Crop_0001,1\n"
    "Items_3300,spr_item_hoe,hoe,1,useTools:hoe:1,1\n"
    "Items_9001,spr_none,no separator,5,plantCrop,x\n"
    "Items_9002,spr_none,unknown use,5,dig:deep,1\n";

class HudWorld : public fw::test::GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    fw::input::Devices::setCurrent(&devices);
    fw::input::Verbs::setCurrent(&verbs);
    devices.os().setHeadless(true);
    verbs.setTable(fw::game::gameVerbTable());
    fw::game::coreGlobal.Localdata_Items =
        std::make_shared<const fw::files::CsvTable>(fw::files::parseCsv(kItemsCsv));
    fw::game::uiGlobal.PlayerBackpack = fw::game::emptyItemSlots(18);
    addRooms({"room_neighborhood", "room_myroom", "room_Dungeon"});
  }
  // The game ends and runs one more frame while the devices and verbs are still current. After
  // that the pointers are cleared, since both objects are members that go away with the fixture.
  void TearDown() override {
    rt.game_end();
    rt.runFrame();
    fw::input::Devices::setCurrent(nullptr);
    fw::input::Verbs::setCurrent(nullptr);
    GameWorld::TearDown();
  }
  fw::game::obj_HUD* makeHud(const char* roomName = "room_neighborhood") {
    EXPECT_TRUE(rt.start(room(roomName)));
    return rt.create<fw::game::obj_HUD>(0, 0, "Instances");
  }
  // The order matters: beginFrame opens the new input frame, the events fill it, and the verbs
  // must be updated from them before the game's step reads them.
  void frame(const std::function<void()>& events = {}) {
    devices.beginFrame();
    if (events) events();
    verbs.update();
    rt.runFrame();
  }

  fw::input::Devices devices;
  // Declared after devices, because members are built in that order and this one takes a reference
  // to it.
  fw::input::Verbs verbs{devices};
};

}  // namespace htest
