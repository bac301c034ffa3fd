#include "game/core/persistence/saved_values.hpp"
#include "game/story/quest/obj_questSystem.hpp"

#include "game/core/globals.hpp"
#include "game/core/persistence/save_file.hpp"
#include "game/story/story_globals.hpp"

namespace fw::game {

void obj_questSystem::create() {
  storyGlobal.allQuestMap = Value::record();
  storyGlobal.completedQuestMap = Value::record();
  storyGlobal.activeQuestMap = Value::record();
  readSavedValues(*coreGlobal.Save, SaveReader::QuestSystem);
  savedProgress = storyGlobal.savedQuestProgress;
}

void obj_questSystem::cleanUp() {
  storyGlobal.allQuestMap = Value::record();
  storyGlobal.completedQuestMap = Value::record();
  storyGlobal.activeQuestMap = Value::record();
}

}  // namespace fw::game
