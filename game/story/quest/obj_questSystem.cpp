#include "game/story/quest/obj_questSystem.hpp"

#include "game/core/globals.hpp"
#include "game/core/persistence/save_file.hpp"

namespace fw::game {

void obj_questSystem::create() {
  global.allQuestMap = Value::record();
  global.completedQuestMap = Value::record();
  global.activeQuestMap = Value::record();
  global.questCounter = global.Save->get("questCounter");
  savedProgress = global.Save->get("subQuestNode");
}

void obj_questSystem::cleanUp() {
  global.allQuestMap = Value::record();
  global.completedQuestMap = Value::record();
  global.activeQuestMap = Value::record();
}

}  // namespace fw::game
