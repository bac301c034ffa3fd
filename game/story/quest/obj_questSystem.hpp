#pragma once
// obj_questSystem: the quest host, placed in room_parent and alive for the run. Its create
// event builds the run's QuestEngine (quest_engine.hpp), in this order:
//   1. the engine with its empty maps and queue
//   2. the actions, 3. the status providers (quest_registry.hpp)
//   4. the quest counters from the save ("questCounter")
//   5. the task files: data/task/index.txt and the files it lists, each quest restored at the
//      node the save's "subQuestNode" names, or started at its "initSubQuest"
//   6. "startQuest" for the dialogue scripts
//   7. one task-bar refresh
// While it lives it is core's trigger dispatcher and fills the quest contract
// (contracts/quests.hpp). Its clean-up drops the engine, the counters with it.
#include <filesystem>
#include <span>

#include "engine/core/value.hpp"

#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

namespace fw::game {

class QuestEngine;

class obj_questSystem : public Instance {
  FW_OBJECT(obj_questSystem, Instance)
 public:
  obj_questSystem() { persistent = true; }
  void create() override;
  void cleanUp() override;

 private:
  bool owns_ = false;  // this host built the run's engine (a second host stays idle)
};

// The run's quests while an obj_questSystem lives, else nullptr.
QuestEngine* questEngine();

// The folder the task files are read from: data/task of the game's data, unless a test
// points it elsewhere (an empty path restores the default).
void setTaskFolder(std::filesystem::path folder);
std::filesystem::path taskFolder();

// The dialogue scripts' startQuest(id): the quest moves to node "0".
Value startQuestFunction(std::span<const Value> args);

}  // namespace fw::game
