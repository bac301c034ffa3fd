#pragma once
// par_entity: the base of every entity that stands in a town room (townsfolk, doors, the
// bed, signs, floating items). The flags the player's reach test and the dialogue read, the
// quest sign, the two methods the reach probe calls and the depth sorting.
//
// Per-class defaults (members below) are what a child's constructor overrides, before the
// room's creation values are applied.
//
//   interactive_event()  Interact on the entity: a dialogue box at StartNode unless it is
//                        "empty"
//   notic_button()       the Interact key hint: "notic_button_interact" for an entity
//                        without a dialogue, "notic_button_chat" for one with
//   step                 the quest sign: one at (x, y - sprite height) while HasQuest, gone
//                        the step it clears
//   end step             depth = minus the bottom edge of the box
#include <string>

#include "engine/runtime/ids.hpp"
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
  FW_FIELD(InstanceId, questSign);  // the sign kept while HasQuest; -4: none

  void create() override;
  void step() override;
  // Sorts by the feet: the lower the box's bottom edge on screen, the nearer it draws.
  void endStep() override;

  virtual void interactive_event();
  virtual void notic_button();

 protected:
  // Keeps one quest sign while HasQuest (made at (sx, sy) when missing), none otherwise.
  void keepQuestSign(double sx, double sy);
};

// The bottom edge of the instance's collision box in room pixels (inclusive): the mask
// sprite, else its own sprite, at its scale and angle. Without a sprite, its y.
double bboxBottom(const Instance& in);

// Whether the instance's Collider is set: a par_entity's field read directly (bullets ask this
// of every solid piece they meet, each frame), any other instance's variable by that name.
bool colliderOf(Instance& in);

}  // namespace fw::game
