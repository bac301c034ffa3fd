#pragma once
// The cutscene tables: storyGlobal.CutScenrs (group -> chain -> steps) and the chain being
// played (storyGlobal.cutScenrs_current, its group in storyGlobal.cutScenrs_current_key).
#include <string_view>
#include "game/story/story_globals.hpp"

namespace fw::game {

// Builds the tables and selects chain "2" of the group "bartending_free".
void cutscene_load();
// Makes the chain current (copies of its steps, in order); a group named in the free
// bartending condition table also sets bartending_free_condition (the drinks module's).
void get_cutscene(std::string_view group, std::string_view chain);
// Looks the current chain's free bartending condition up again (the drinks module builds
// that table after the cutscene tables are loaded at the start of a run).
void cutscene_conditions_refresh();

}  // namespace fw::game
