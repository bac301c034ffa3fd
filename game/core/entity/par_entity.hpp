#pragma once
// par_entity: the base of every entity that stands in a town room (townsfolk, doors, the
// bed, floating items). This is its least form: the flags the player's reach test and
// the dialogue read, and the depth sorting. Town life completes it (the quest sign, the
// interaction method that opens the dialogue box, the Interact key hint).
//
// Per-class defaults (members below) are what a child's constructor overrides, before the
// room's creation values are applied.
#include <string>

#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

namespace fw::game {

class par_entity : public Instance {
  FW_OBJECT(par_entity, Instance)
 public:
  FW_FIELD(std::string, StartNode, "empty");  // dialogue node the entity opens; "empty": none
  FW_FIELD(bool, Collider, true);  // blocks walkers
  FW_FIELD(bool, InteractiveEvent, false);  // the player's reach test ignores the entity while false
  FW_FIELD(bool, HasQuest, false);  // shows a quest sign
  FW_FIELD(bool, select, false);  // the thing in the player's reach this frame

  void create() override;
  // Sorts by the feet: the lower the box's bottom edge on screen, the nearer it draws.
  void endStep() override;
};

// The bottom edge of the instance's collision box in room pixels (inclusive): the mask
// sprite, else its own sprite, at its scale and angle. Without a sprite, its y.
double bboxBottom(const Instance& in);

}  // namespace fw::game
