#pragma once
// obj_questSystem: the quest host, placed in room_parent and alive for the run. Takes the
// quest counters from the save ("questCounter", the record itself) and reads the quest
// progress record ("subQuestNode") when it registers the quests of the task files.
// Until the task files are read here, no quest is registered and the maps stay empty.
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

namespace fw::game {

class obj_questSystem : public Instance {
  FW_OBJECT(obj_questSystem, Instance)
 public:
  obj_questSystem() { persistent = true; }
  void create() override;
  void cleanUp() override;

  // The save's progress record, as read at creation (quest id -> sub-task id, -2, -1).
  Value savedProgress;
};

}  // namespace fw::game
