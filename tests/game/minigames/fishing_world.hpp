#pragma once
// Beat fishing as the rod starts it: a pond room, the town player on the shore with its float
// out on the water, the chart and the fish library built, the game's real sprites, and keys
// held frame by frame through the game's verb table.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/files/csv.hpp"
#include "engine/input/keycodes.hpp"
#include "game/core/globals.hpp"
#include "game/minigames/fishing/fishing_tables.hpp"
#include "game/minigames/fishing/obj_beatButton.hpp"
#include "game/minigames/fishing/obj_beatFishing.hpp"
#include "game/minigames/metronome/oMetronome.hpp"
#include "game/minigames/minigames_globals.hpp"
#include "game/town/player/obj_player.hpp"
#include "game/ui/items/item_slot.hpp"
#include "game/ui/ui_globals.hpp"
#include "tests/game/town/collision/collision_world.hpp"
#include "tests/support/held_keys.hpp"

namespace fw::test {

class FishingWorld : public HeldKeysWorld<CollisionWorld> {
 protected:
  static constexpr double kPlayerX = 100, kPlayerY = 120, kFloatX = 160;

  void SetUp() override {
    HeldKeysWorld::SetUp();
    game::coreGlobal.Localdata_Items = std::make_shared<const files::CsvTable>(files::parseCsv(
        "ID,Sprite,Name,MaxStack,UseFunction,WithGrid\n"
        "Items_2800,spr_item_fish,item_fish_name,20,-1,0\n"
        "Items_0100,spr_item_boba,item_boba_name,99,-1,0\n"));
    game::uiGlobal.PlayerBackpack = game::emptyItemSlots(18);
    game::load_music();
    game::load_Fish();
    RoomDef d = testRoom("room_pond", 320, 192);
    d.layers.push_back(tileLayer("Collision_1", std::vector<std::string>(12, "....................")));
    d.layers.push_back(tileLayer("Waters", std::vector<std::string>(12, "..........##########")));
    rt.addRoom(d);
    addRoom("room_shore");
    ASSERT_TRUE(rt.start(rt.findRoom("room_pond")));
    player = rt.create<game::obj_player>(kPlayerX, kPlayerY, "Instances");
    ASSERT_NE(player, nullptr);
  }

  // The strike: the float out on the water, the game made by the player's state.
  game::obj_beatFishing* strike() {
    player->waters = 1;
    player->floatX = kFloatX;
    player->floatY = kPlayerY;
    player->fishSprite = -4;
    player->setState(game::obj_player::State::fishing_beatFishing);
    return rt.first<game::obj_beatFishing>();
  }
  // The game with its metronome stopped and the track empty, so a test lays its own notes.
  game::obj_beatFishing* quietGame() {
    game::obj_beatFishing* g = strike();
    if (!g) return nullptr;
    rt.destroy(g->metronome);
    for (InstanceId id : rt.all(game::obj_beatButton::objectIndex()))
      if (rt.exists(id)) rt.destroy(id);
    g->Score = 0;
    return g;
  }
  // A note of that code on the check line's level, d pixels right of the line.
  game::obj_beatButton* noteAt(game::obj_beatFishing& g, int code, double d, double dy = 0) {
    game::obj_beatButton* n = g.beatButton_creat(code);
    n->x = g.checkLineX + d;
    n->y = g.checkLineY + dy;
    return n;
  }
  int notes() { return rt.count<game::obj_beatButton>(); }

  game::obj_player* player = nullptr;
};

}  // namespace fw::test
