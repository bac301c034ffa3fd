#pragma once
// obj_bomb: a breakable prop that blows up. Health 4; a hit flashes it and shows its damage
// frame ((maxHealth - Health) / maxHealth x frames, at most the last); broken, it frees its
// path cells (inset), leaves an obj_explode on "Top_Effect" at its origin moved right and up by
// half its sprite's width, hands it Damage 4 and KnockbackSpd 4, and goes with a bang
// (priority 2). Every hit that breaks it blows it up, also one of another bomb's blast.
//
// obj_explode: created, it holds the game for 0.2 s and shakes the view by 4. On its first
// step that the game runs it lays a par_hurtAll area over its own sprite (its Damage and
// KnockbackSpd; the area does nothing to itself on contact), which hurts every victim it
// overlaps once: enemies, the player, props and other bombs. The area goes when the
// animation reaches frame 1, the explosion on its last frame. Paused, it holds its frame.
#include "engine/runtime/ids.hpp"
#include "engine/runtime/object.hpp"
#include "game/dungeon/world/props/breakable_props.hpp"

namespace fw::game {

class obj_bomb : public par_breakableProp {
  FW_OBJECT(obj_bomb, par_breakableProp)
 public:
  obj_bomb() { Health = 4; }
  FW_FIELD(double, Damage, 4);
  FW_FIELD(double, KnockbackSpd, 4);
  void create() override;
  void step() override;
  void destroyEvent() override;
  void hurt_event(Instance& hitter) override;
  void event_dead() override;
};

class obj_explode : public Instance {
  FW_OBJECT(obj_explode, Instance)
 public:
  static constexpr double kHitStop = 0.2;  // seconds
  static constexpr double kShake = 4;
  FW_FIELD(double, Damage, 0);
  FW_FIELD(double, KnockbackSpd, 0);
  FW_FIELD(InstanceId, inst);  // the damage area while it lasts
  FW_FIELD(bool, isCreat, false);
  void create() override;
  void step() override;
  void cleanUp() override;
};

}  // namespace fw::game
