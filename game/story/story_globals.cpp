/*
 * Publishes the story's run state to the variable registry, so scripts and data can reach it by
 * name. Quest maps and cutscene tables are built afresh as plain records and arrays at each read
 * and cannot be written; the key, flags and colour are bound by address and read and written in
 * place.
 */
#include "game/story/story_globals.hpp"

#include "game/story/quest/obj_questSystem.hpp"
#include "game/story/quest/quest_engine.hpp"

namespace fw::game {

// The registry and the services keep pointers into this object, so a reset must assign over it, as
// the story module does, and never replace it with another.
StoryGlobals storyGlobal;

void StoryGlobals::bind(VarRegistry& r) {
  // The quests' names read the run's engine; with none they read as empty. (questCounter is
  // bound by its saved row.)
  auto map = [](int which) {
    // The engine is looked up at each read, not at binding time, so the names can be bound before
    // an engine exists and follow it when it changes. `which` picks the map: 0 all, 1 active, 2
    // completed.
    return [which] {
      QuestEngine* e = questEngine();
      return e ? e->questMapValue(which) : Value::record();
    };
  };
  r.bindReadOnly("allQuestMap", map(0));
  r.bindReadOnly("activeQuestMap", map(1));
  r.bindReadOnly("completedQuestMap", map(2));
  r.bindReadOnly("isActionExecuting", [] {
    // Without an engine this reads as false.
    QuestEngine* e = questEngine();
    return Value(e && e->isActionExecuting());
  });
  // The tables hold functions: data and dumps see their shape (the step keys and, for the
  // chain being played, each step's action names).
  r.bindReadOnly("CutScenrs", [this] {
    Value groups = Value::record();
    for (const auto& [group, chains] : CutScenrs) {
      Value g = Value::record();
      for (const auto& [chain, steps] : chains) {
        Value keys = Value::array();
        // Only the step keys are copied; the action lists behind them stay out of reach.
        for (const auto& [key, list] : steps) keys.arr().push_back(Value(key));
        g.rec().set(chain, keys);
      }
      groups.rec().set(group, g);
    }
    return groups;
  });
  r.bindReadOnly("cutScenrs_current", [this] {
    Value steps = Value::array();
    for (const CutsceneList& list : cutScenrs_current) {
      Value names = Value::array();
      for (const CutsceneAction& a : list) names.arr().push_back(Value(a.name));
      steps.arr().push_back(names);
    }
    return steps;
  });
  r.bind("cutScenrs_current_key", &cutScenrs_current_key);
  r.bind("guide", &guide);
  r.bind("guide_startBusiness", &guide_startBusiness);
  r.bind("guideUI_firstDay_morning", &guideUI_firstDay_morning);
  r.bind("guideUI_secondDay_morning", &guideUI_secondDay_morning);
  r.bind("guideUI_firstDay_dungeon", &guideUI_firstDay_dungeon);
  r.bind("guideUI_secondDay_dungeon", &guideUI_secondDay_dungeon);
  r.bind("guideUI_offWork", &guideUI_offWork);
  r.bind("guideUI_offWork_businessRegion", &guideUI_offWork_businessRegion);
  r.bind("guideUI_offWork_myroom", &guideUI_offWork_myroom);
  r.bind("guideUI_talked_preparation", &guideUI_talked_preparation);
  r.bind("guideUI_talked", &guideUI_talked);
  r.bind("guideUI_firstDay_offWork_manager", &guideUI_firstDay_offWork_manager);
  r.bind("guideUI_beveragesShop_1", &guideUI_beveragesShop_1);
  r.bind("guideUI_beveragesShop_2", &guideUI_beveragesShop_2);
  r.bind("color_select", &color_select);
}

}  // namespace fw::game
