#pragma once
// The small objects that carry quests into the town:
//
//   obj_questStart, obj_questEnd   quest givers: world entities the player's reach finds
//                                  (InteractiveEvent set); Interact opens a dialogue box at
//                                  their StartNode, nothing while it is "empty"
//   obj_tirrger_temporary          an area (its box: sprite or mask at its scale) that posts
//                                  "playerPosition" the first step the town player overlaps
//                                  it, then removes itself. Invisible.
//   obj_quest_apple                the test quest's apple: Interact puts one of its item in the
//                                  backpack, removes the apple, then opens StartNode unless "empty"
//
// Rooms place them, or the quest action "creatInstance" makes them; no code makes them by
// name. The test quest (Quest_test below) is kept without callers, as a worked example of a
// quest written in code rather than in a task file.
#include <string_view>

#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "game/core/entity/par_entity.hpp"

namespace fw::game {

class obj_questStart : public par_entity {
  FW_OBJECT(obj_questStart, par_entity)
 public:
  obj_questStart() { InteractiveEvent = true; }
  void interactive_event() override;
};

class obj_questEnd : public par_entity {
  FW_OBJECT(obj_questEnd, par_entity)
 public:
  obj_questEnd() { InteractiveEvent = true; }
  void interactive_event() override;
};

class obj_tirrger_temporary : public Instance {
  FW_OBJECT(obj_tirrger_temporary, Instance)
 public:
  void create() override;
  void step() override;
};

class obj_quest_apple : public par_entity {
  FW_OBJECT(obj_quest_apple, par_entity)
 public:
  obj_quest_apple() { InteractiveEvent = true; }
  void create() override;
  void draw() override;
  void interactive_event() override;
};

// The item the test quest gathers: the first row of the items table.
inline constexpr std::string_view kTestQuestItem = "Items_0100";

// The hand-written test quest. Nothing calls it.
namespace Quest_test {
// The givers offer "quest_test1", two apples lie at (416, 768) and (379, 782), a message
// says the quest began.
void startEvent();
// At least two of the test item in the backpack.
bool condition00();
// A message, and the dialogue variable "complete0" set.
void action00();
// The dialogue variable "complete1".
bool condition01();
void action01();
}  // namespace Quest_test

}  // namespace fw::game
