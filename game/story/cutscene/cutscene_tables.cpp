#include "game/story/cutscene/cutscene_tables.hpp"

#include <string>

#include "game/core/globals.hpp"
#include "game/story/story_globals.hpp"

namespace fw::game {

namespace {
std::string& currentChain() {
  static std::string c;
  return c;
}
}  // namespace

void cutscene_load() {
  storyGlobal.CutScenrs = Value::record();
  storyGlobal.cutScenrs_current = Value::array();
  storyGlobal.cutScenrs_current_key = Value(-4);
  get_cutscene("bartending_free", "2");
}

void get_cutscene(std::string_view group, std::string_view chain) {
  Value steps = Value::array();
  Value chains = storyGlobal.CutScenrs.get(group);
  // A chain's steps are stored as chain + "_" + 0, 1, 2 ... up to its step count.
  for (int i = 0;; ++i) {
    Value step = chains.get(std::string(chain) + "_" + std::to_string(i));
    if (step.isUndefined()) break;
    steps.arr().push_back(step.deepCopy());
  }
  storyGlobal.cutScenrs_current = steps;
  storyGlobal.cutScenrs_current_key = Value(std::string(group));
  currentChain() = chain;
  cutscene_conditions_refresh();
}

// The drink-making conditions belong to the drinks module, above this one: they are
// reached by their registered names.
void cutscene_conditions_refresh() {
  if (!storyGlobal.cutScenrs_current_key.isString()) return;
  VarRegistry& r = globalRegistry();
  Value conditions = r.get("bartending_free_allCondition").get(storyGlobal.cutScenrs_current_key.str());
  if (conditions.isRecord()) {
    Value forChain = conditions.get(currentChain());
    r.set("bartending_free_condition", forChain.isArray() ? forChain : Value::array());
  }
}

}  // namespace fw::game
