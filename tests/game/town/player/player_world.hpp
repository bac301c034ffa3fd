#pragma once
// The town player in a room of its own, driven by keys through the game's verb table the
// way the app drives it (new input frame, key events, verbs, the game's frame). The room
// has a "Collision_1" layer drawn as text ('#' solid) and the game's real sprites.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/input/devices.hpp"
#include "engine/input/keycodes.hpp"
#include "engine/input/verbs.hpp"
#include "game/core/contracts/services.hpp"
#include "game/town/player/obj_player.hpp"
#include "game/ui/input/verb_table.hpp"
#include "tests/game/town/collision/collision_world.hpp"
#include "tests/support/held_keys.hpp"

namespace fw::test {

namespace vk = fw::input::vk;

class PlayerWorld : public HeldKeysWorld<CollisionWorld> {
 protected:
  void SetUp() override {
    HeldKeysWorld::SetUp();
    saved = game::services();
  }
  void TearDown() override {
    game::services() = saved;
    HeldKeysWorld::TearDown();
  }
  // A room with this ground layer (and these more layers) and the player at (x, y).
  void startWith(const std::vector<std::string>& ground, double x, double y, const std::string& name = "room_collision") {
    RoomDef d = testRoom(name, 320, 192);
    d.layers.push_back(tileLayer("Collision_1", ground));
    rt.addRoom(d);
    ASSERT_TRUE(rt.start(rt.findRoom(name)));
    player = rt.create<game::obj_player>(x, y, "Instances");
    ASSERT_NE(player, nullptr);
  }
  game::obj_player* player = nullptr;
  game::Services saved;
};

}  // namespace fw::test
