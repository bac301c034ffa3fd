#include "game/story/story_globals.hpp"

namespace fw::game {

void StoryGlobals::bind(VarRegistry& r) {
  r.bind("allQuestMap", &allQuestMap);
  r.bind("completedQuestMap", &completedQuestMap);
  r.bind("activeQuestMap", &activeQuestMap);
  r.bind("questCounter", &questCounter);
  r.bind("CutScenrs", &CutScenrs);
  r.bind("cutScenrs_current", &cutScenrs_current);
  r.bind("cutScenrs_current_key", &cutScenrs_current_key);
}

}  // namespace fw::game
