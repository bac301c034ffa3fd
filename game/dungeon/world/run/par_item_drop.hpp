#pragma once
// par_item_drop: what an enemy or a broken box leaves on the floor to be picked up (the
// ingredient and health drops). It pops up and bounces, slides to rest against walls, and
// once the dungeon player comes within reach flies to it, through walls, and is collected on
// touching it.
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "game/core/entity/par_entity.hpp"

namespace fw::game {

class par_item_drop : public Instance {
  FW_OBJECT(par_item_drop, Instance)
 public:
  // Called by the dungeon player on every drop near it: starts the flight.
  virtual void attract_condition() { attract = true; }
  // What touching the player while flying gives (each kind its own).
  virtual void contact_event() {}

  FW_FIELD(bool, attract, false);
  FW_FIELD(bool, Collider, false);
};

}  // namespace fw::game
