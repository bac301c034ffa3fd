#pragma once
// Run state of the story subsystem that the rest of the game reads: the quest maps (built by
// obj_questSystem from the task files and the save) and the quest counters.
#include "engine/core/value.hpp"
#include "engine/vars/registry.hpp"

namespace fw::game {

struct StoryGlobals {
  Value allQuestMap = Value::record();        // quest id -> quest record ("currentTask" while in progress)
  Value completedQuestMap = Value::record();  // quest id -> finished quest
  Value activeQuestMap = Value::record();
  Value questCounter = Value::record();       // counter name -> [active 0/1, count] (the save's record)
  Value noticList = Value::array();           // toasts in stacking order
  Value CutScenrs = Value::record();          // cutscene group -> chain -> steps
  Value cutScenrs_current = Value::array();   // the chain being played (copies of its steps)
  Value cutScenrs_current_key = Value(-4);    // its group, -4 for none

  void bind(VarRegistry& r);
};

}  // namespace fw::game
