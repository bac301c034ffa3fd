#pragma once
// A room_Dungeon for the gun and its bullets: the wall layers of DungeonWorld, the bullet
// table, input devices and verbs the test drives, a holder the gun follows (the fields the
// gun reads of the dungeon player, and its state machine), and enemies that run the damage
// contract in their steps.
#include <memory>
#include <string>

#include "engine/input/devices.hpp"
#include "engine/input/verbs.hpp"
#include "engine/state/state_machine.hpp"
#include "game/core/core_globals.hpp"
#include "game/dungeon/combat/weapons/obj_ammoPack.hpp"
#include "game/dungeon/combat/weapons/par_gun.hpp"
#include "game/dungeon/combat/weapons/gun_bearer.hpp"
#include "game/dungeon/dungeon_globals.hpp"
#include "game/ui/input/input_globals.hpp"
#include "game/ui/input/verb_table.hpp"
#include "tests/game/dungeon/dungeon_world.hpp"

namespace fw::test {

// What the gun reads of the dungeon player, with the player's field names.
class GunHolder : public Instance, public game::GunBearer {
  FW_OBJECT(GunHolder, Instance)
 public:
  FW_FIELD(double, direction, 0);
  FW_FIELD(double, drawX, 0);
  FW_FIELD(double, drawY, 0);
  FW_FIELD(double, bottomDev, 8);
  FW_FIELD(bool, magnitude_cursor, false);
  GunHolder() {
    for (const char* s : {"idle", "run", "roll", "lock", "knockback", "getBullet"}) machine.add(s);
    machine.change("idle");
  }
  void step() override {
    drawX = x;
    drawY = y;
  }
  const StateMachine* stateMachine() const override { return &machine; }
  game::GunHold gunHold() const override { return {direction, drawX, drawY, bottomDev, magnitude_cursor, true}; }
  StateMachine machine;
};

// An enemy that takes hits from the player's side in its step.
class TargetEnemy : public Instance, public game::DamageVictim {
 public:
  void step() override { game::get_damage(*this, *this, game::par_hurtEnemy::objectIndex()); }
  void hurt_event(Instance& hitter) override {
    if (auto* h = dynamic_cast<game::DungeonHitter*>(&hitter)) {
      Health -= h->Damage;
      taken += h->Damage;
    }
    ++hurts;
  }
  void event_dead() override {}
  int hurts = 0;
  double taken = 0;
};

class CombatWorld : public DungeonWorld {
 protected:
  void SetUp() override {
    DungeonWorld::SetUp();
    input::Devices::setCurrent(&devices);
    input::Verbs::setCurrent(&verbs);
    verbs.setTable(game::gameVerbTable());
    game::dungeonGlobal.collisionMap = rt.layer_get_id("Collision");
    game::dungeonGlobal.allBullet = game::BulletKinds::shipped();
    game::dungeonGlobal.Bullet = "bullet_boba";
    game::dungeonGlobal.attributePromotion = {};
    game::inputGlobals().input_source = game::InputSource::Mouse;
    objects().add<GunHolder>();
    enemyObject = objectNamed("test_target_enemy", -1, [] { return std::make_unique<TargetEnemy>(); });
  }
  void TearDown() override {
    input::Devices::setCurrent(nullptr);
    input::Verbs::setCurrent(nullptr);
    DungeonWorld::TearDown();
  }

  GunHolder* makeHolder(double x, double y, double aim = 0) {
    auto* h = rt.create<GunHolder>(x, y, "Instances");
    h->direction = aim;
    h->drawX = x;
    h->drawY = y;
    return h;
  }
  // A gun following the holder, its kind read.
  game::obj_gun_babo* makeGun(GunHolder* h, const std::string& bullet = "bullet_boba") {
    game::dungeonGlobal.Bullet = bullet;
    auto* g = rt.create<game::obj_gun_babo>(h->x, h->y, "Instances");
    g->player = h->id();
    if (auto* pack = rt.get<game::obj_ammoPack>(g->ammoPack)) pack->player = h->id();
    return g;
  }
  TargetEnemy* makeEnemy(double x, double y, double health = 100) {
    auto* e = dynamic_cast<TargetEnemy*>(rt.find(rt.instance_create_layer(x, y, "Instances", enemyObject)));
    e->mask_index = box16();
    e->Health = health;
    return e;
  }
  // A wall cell of the "Collision" layer (16-pixel cells).
  void wall(int cx, int cy) { rt.tilemap_set(rt.layer_get_id("Collision"), cx, cy, 1); }
  void wallRect(int cx0, int cy0, int cx1, int cy1) {
    for (int cx = cx0; cx <= cx1; ++cx)
      for (int cy = cy0; cy <= cy1; ++cy) wall(cx, cy);
  }
  // One frame with the left button held or not.
  void frame(bool held = false) {
    devices.beginFrame();
    if (held != mouseDown) devices.mouseButton(1, held);
    mouseDown = held;
    verbs.update();
    rt.runFrame();
  }
  template <typename T>
  int count() {
    return rt.count(T::objectIndex());
  }
  template <typename T>
  T* first() {
    return rt.get<T>(rt.instance_find(T::objectIndex()));
  }

  input::Devices devices;
  input::Verbs verbs{devices};
  bool mouseDown = false;
  int enemyObject = -1;
};

}  // namespace fw::test
