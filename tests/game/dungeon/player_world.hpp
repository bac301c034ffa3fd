#pragma once
// The night player in room_Dungeon, driven by keys through the game's verb table the way the
// app drives it (new input frame, key events, verbs, the game's frame). Walls are set cell by
// cell on the "Collision" layer, ice on "Ice"; slowing areas, solid things and interactables
// are small stand-ins with 16-pixel boxes.
#include <set>
#include <string>

#include "engine/input/devices.hpp"
#include "engine/input/keycodes.hpp"
#include "engine/input/verbs.hpp"
#include "game/core/entity/par_entity.hpp"
#include "game/dungeon/combat/player/obj_player_dungeonGame.hpp"
#include "game/dungeon/dungeon_globals.hpp"
#include "game/ui/input/input_globals.hpp"
#include "game/ui/input/verb_table.hpp"
#include "tests/game/dungeon/dungeon_world.hpp"
#include "tests/support/held_keys.hpp"

namespace fw::test {

namespace vk = fw::input::vk;

// An interactable (or, with Collider, a solid thing) that counts its interactions.
class StandinEntity : public game::par_entity {
 public:
  void interactive_event() override { ++interactions; }
  void notic_button() override { ++hints; }
  int interactions = 0, hints = 0;
};

class PlayerWorld : public HeldKeysWorld<DungeonWorld> {
 protected:
  void SetUp() override {
    HeldKeysWorld::SetUp();
    // Aiming by the pad's stick, so the facing holds still unless a test turns it.
    game::inputGlobals().input_source = game::InputSource::Gamepad;
    game::dungeonGlobal.collisionMap = rt.layer_get_id("Collision");
    game::dungeonGlobal.hollowColMap = rt.layer_get_id("HollowCollision");
  }
  game::obj_player_dungeonGame* makeDungeonPlayer(double x, double y) {
    return rt.create<game::obj_player_dungeonGame>(x, y, "Instances");
  }
  void press(int key) {
    frame({key});
    frame();
  }

  void wall(int cellX, int cellY) { rt.tilemap_set(rt.layer_get_id("Collision"), cellX, cellY, 1); }
  void ice(int cellX, int cellY) { rt.tilemap_set(rt.layer_get_id("Ice"), cellX, cellY, 1); }

  // A slowing area of `fraction` made by `source`, a 16 x 16 box centred on (x, y).
  Instance* slowArea(double x, double y, double fraction, const std::string& source) {
    const int o = objectNamed("par_speedDownAll_terrain", -1, [] { return std::make_unique<Instance>(); });
    Instance* a = rt.find(rt.instance_create_layer(x, y, "Instances", o));
    a->mask_index = box16();
    a->setVar("speed_down", Value(fraction));
    a->setVar("source", Value(source));
    return a;
  }
  StandinEntity* entity(double x, double y, bool interactive, bool solid = false) {
    const int o = objectNamed("test_dungeon_entity", game::par_entity::objectIndex(),
                              [] { return std::make_unique<StandinEntity>(); });
    auto* e = dynamic_cast<StandinEntity*>(rt.find(rt.instance_create_layer(x, y, "Instances", o)));
    e->mask_index = box16();
    e->InteractiveEvent = interactive;
    e->Collider = solid;
    return e;
  }
};

}  // namespace fw::test
