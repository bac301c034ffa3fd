#pragma once
// A room_Dungeon of 64 x 64 cells with the wall layers and an (empty) ice layer, the game's sprites, and stand-ins: a
// dungeon player that only takes hits (a child of the player's object, with the town player's
// feet as its mask) and enemies that only sit in their rooms.
#include <memory>

#include "engine/runtime/runtime.hpp"
#include "game/dungeon/world/props/par_solidWall.hpp"
#include "game/dungeon/world/run/damage.hpp"
#include "tests/support/game_sprites.hpp"
#include "tests/support/game_world.hpp"

namespace fw::test {

// The dungeon player as the run sees it until its own object exists.
class StandinPlayer : public Instance, public game::DamageVictim {
 public:
  void hurt_event(Instance& hitter) override {
    if (auto* h = dynamic_cast<game::DungeonHitter*>(&hitter)) Health -= h->Damage;
    ++hurts;
  }
  void event_dead() override { ++deaths; }
  double facing() const override { return dir; }
  void setFacing(double d) override { dir = d; }
  std::string_view victimState() const override { return state; }
  void changeVictimState(std::string_view s) override { state = std::string(s); }
  int hurts = 0, deaths = 0;
  double dir = 0;
  std::string state = "idle";
};

// A victim other than the player (an enemy or a prop stand-in).
class StandinVictim : public Instance, public game::DamageVictim {
 public:
  void hurt_event(Instance& hitter) override {
    if (auto* h = dynamic_cast<game::DungeonHitter*>(&hitter)) Health -= h->Damage;
    ++hurts;
  }
  void event_dead() override { ++deaths; }
  int hurts = 0, deaths = 0;
};

// A hitter of a kind that counts the contacts it dealt.
template <typename Kind>
class StandinHitter : public Kind {
 public:
  void contact_event(Instance&) override { ++contacts; }
  int contacts = 0;
};

// The solid wall pieces bullets meet (furniture and props derive from it).
inline int solidWallObject() { return game::par_solidWall::objectIndex(); }

inline int objectNamed(const char* name, int parent, std::function<std::unique_ptr<Instance>()> make) {
  const int found = objects().findQuiet(name);
  return found >= 0 ? found : objects().addType(name, parent, std::move(make));
}

class DungeonWorld : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    loadGameSprites();
    RoomDef d = testRoom("room_Dungeon", 1024, 1024);
    for (const char* name : {"Collision", "HollowCollision", "Ice"}) {
      LayerDef l;
      l.type = LayerType::Tiles;
      l.name = name;
      l.cols = l.rows = 64;
      l.cells.assign(64 * 64, 0);
      d.layers.push_back(l);
    }
    rt.addRoom(d);
    addRooms({"room_myroom"});
    rt.start(rt.findRoom("room_Dungeon"));
    // A child of the real player's object, so the run finds it as the dungeon player.
    playerObject = objectNamed("test_dungeon_player", objects().findQuiet("obj_player_dungeonGame"),
                               [] { return std::make_unique<StandinPlayer>(); });
    victimObject = objectNamed("test_dungeon_victim", -1, [] { return std::make_unique<StandinVictim>(); });
  }

  StandinPlayer* makePlayer(double x, double y) {
    auto* p = dynamic_cast<StandinPlayer*>(rt.find(rt.instance_create_layer(x, y, "Instances", playerObject)));
    p->sprite_index = assets().findQuiet(AssetKind::Sprite, "spr_player_idle");
    return p;
  }
  StandinVictim* makeVictim(double x, double y) {
    auto* v = dynamic_cast<StandinVictim*>(rt.find(rt.instance_create_layer(x, y, "Instances", victimObject)));
    v->sprite_index = assets().findQuiet(AssetKind::Sprite, "spr_player_idle");
    return v;
  }
  // A hitter of a kind with a 16 x 16 box centred on (x, y).
  template <typename Kind>
  StandinHitter<Kind>* makeHitter(double x, double y, double damage, double knockback = 0) {
    const std::string name = std::string("test_hitter_") + Kind::kObjectName;
    const int o = objectNamed(name.c_str(), Kind::objectIndex(), [] { return std::make_unique<StandinHitter<Kind>>(); });
    auto* h = dynamic_cast<StandinHitter<Kind>*>(rt.find(rt.instance_create_layer(x, y, "Instances", o)));
    h->mask_index = box16();
    h->Damage = damage;
    h->KnockbackSpd = knockback;
    return h;
  }
  int box16() {
    int s = assets().findQuiet(AssetKind::Sprite, "test_box16");
    if (s >= 0) return s;
    SpriteMeta m;
    m.name = "test_box16";
    m.width = m.height = 16;
    m.xorigin = m.yorigin = 8;
    m.bboxLeft = m.bboxTop = 0;
    m.bboxRight = m.bboxBottom = 15;
    return assets().addSprite(m);
  }

  int playerObject = -1, victimObject = -1;
};

}  // namespace fw::test
