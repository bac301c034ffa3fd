#pragma once
// Run state of the story subsystem that the rest of the game reads: the toasts, the cutscene
// tables and the first days' guide flags. The quests themselves live in the run's QuestEngine
// (quest/obj_questSystem.hpp); the registry reaches them by their names (allQuestMap,
// activeQuestMap, completedQuestMap, questCounter, isActionExecuting), converted on the way.
#include "engine/core/value.hpp"
#include "engine/vars/registry.hpp"
#include "game/story/cutscene/cutscene_tables.hpp"

namespace fw::game {

struct StoryGlobals {
  // The save's "subQuestNode" and "questCounter" as the quest system last read them (it
  // takes them into its engine when it is made).
  Value savedQuestProgress = Value::record();
  Value savedQuestCounter = Value::record();
  CutsceneTable CutScenrs;                    // cutscene group -> chain -> step key -> list
  std::vector<CutsceneList> cutScenrs_current;  // the chain being played (copies of its steps)
  Value cutScenrs_current_key = Value(-4);    // its group, -4 for none


  // Flags of the first days' guide (cleared at the end of a day, see the story module).
  bool guide = false, guide_startBusiness = false;
  bool guideUI_firstDay_morning = false, guideUI_secondDay_morning = false;
  bool guideUI_firstDay_dungeon = false, guideUI_secondDay_dungeon = false;
  bool guideUI_offWork = false, guideUI_offWork_businessRegion = false, guideUI_offWork_myroom = false;
  bool guideUI_talked_preparation = false, guideUI_talked = false;
  bool guideUI_firstDay_offWork_manager = false, guideUI_beveragesShop_1 = false, guideUI_beveragesShop_2 = false;
  int color_select = 4241140;  // the dialogue's highlight, RGB (244, 182, 64), red in the low byte

  void bind(VarRegistry& r);
};

extern StoryGlobals storyGlobal;

}  // namespace fw::game
