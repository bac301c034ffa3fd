/*
 * Builds the save's quest progress from the story globals' quest maps, with one entry for each
 * quest in allQuestMap.
 */
#include "game/story/quest/quest_progress.hpp"

#include "game/story/story_globals.hpp"

namespace fw::game {

Value questProgressRecord() {
  Value rec = Value::record();
  if (!storyGlobal.allQuestMap.isRecord()) return rec;
  for (const auto& [questId, quest] : storyGlobal.allQuestMap.rec()) {
    Value task = quest.get("currentTask");
    if (task.isRecord()) {
      // A current task is tested first, so it wins even for a quest also in completedQuestMap.
      rec.rec().set(questId, task.get("id"));
    } else if (storyGlobal.completedQuestMap.isRecord() && storyGlobal.completedQuestMap.rec().has(questId)) {
      rec.rec().set(questId, -2);
    } else {
      rec.rec().set(questId, -1);
    }
  }
  return rec;
}

}  // namespace fw::game
