#include "game/story/cutscene/cutscene_tables.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "game/core/globals.hpp"
#include "game/story/story_globals.hpp"

namespace fw::game {

namespace {
// The chain loaded last, for the drink room's rules looked up again later.
std::string& loadedChain() {
  static std::string c;
  return c;
}
}  // namespace

void cutscene_load() {
  storyGlobal.CutScenrs = buildCutsceneTable();
  storyGlobal.cutScenrs_current.clear();
  storyGlobal.cutScenrs_current_key = Value(-4);
  get_cutscene("bartending_free", "2");
}

bool get_cutscene(std::string_view group, std::string_view chain) {
  const auto g = storyGlobal.CutScenrs.find(group);
  const auto c = g == storyGlobal.CutScenrs.end() ? CutsceneGroup::const_iterator{} : g->second.find(chain);
  if (g == storyGlobal.CutScenrs.end() || c == g->second.end()) {
    // Quest and dialogue data name chains by text: a misspelt one leaves the loaded chain as
    // it is rather than emptying it.
    log::debugf("get_cutscene: no chain \"{}\" of group \"{}\"; the loaded chain stays", chain, group);
    return false;
  }
  std::vector<CutsceneList> steps;
  const std::string prefix = std::string(chain) + "_";
  for (std::size_t i = 0; i < c->second.size(); ++i) {
    auto step = c->second.find(prefix + std::to_string(i));
    if (step == c->second.end()) {
      log::debugf("get_cutscene: chain \"{}\" of \"{}\" has no step {}{}", chain, group, prefix, i);
      break;
    }
    steps.push_back(step->second);  // a copy: playing it never alters the table
  }
  storyGlobal.cutScenrs_current = std::move(steps);
  storyGlobal.cutScenrs_current_key = Value(std::string(group));
  loadedChain() = chain;
  cutscene_conditions_refresh();
  return true;
}

// The drink-making rules belong to the drinks module, above this one: they are reached by
// their registered names. A group the rules table lacks leaves the rules as they are.
void cutscene_conditions_refresh() {
  if (!storyGlobal.cutScenrs_current_key.isString()) return;
  VarRegistry& r = globalRegistry();
  if (!r.has("bartending_free_allCondition")) return;
  Value conditions = r.get("bartending_free_allCondition").get(storyGlobal.cutScenrs_current_key.str());
  if (conditions.isRecord()) {
    Value forChain = conditions.get(loadedChain());
    // No rules for the chain: an empty list, which the drink room judges as none.
    r.set("bartending_free_condition", forChain.isArray() ? forChain : Value::array());
  }
}

}  // namespace fw::game
