#include "game/story/cutscene/cutscene_tables.hpp"

#include <string>

#include "game/core/globals.hpp"

namespace fw::game {

void cutscene_load() {
  global.CutScenrs = Value::record();
  global.cutScenrs_current = Value::array();
  global.cutScenrs_current_key = Value(-4);
  get_cutscene("bartending_free", "2");
}

void get_cutscene(std::string_view group, std::string_view chain) {
  Value steps = Value::array();
  Value chains = global.CutScenrs.get(group);
  // A chain's steps are stored as chain + "_" + 0, 1, 2 ... up to its step count.
  for (int i = 0;; ++i) {
    Value step = chains.get(std::string(chain) + "_" + std::to_string(i));
    if (step.isUndefined()) break;
    steps.arr().push_back(step.deepCopy());
  }
  global.cutScenrs_current = steps;
  global.cutScenrs_current_key = Value(std::string(group));
  Value conditions = global.bartending_free_allCondition.get(group);
  if (conditions.isRecord()) {
    Value forChain = conditions.get(chain);
    global.bartending_free_condition = forChain.isArray() ? forChain : Value::array();
  }
}

}  // namespace fw::game
