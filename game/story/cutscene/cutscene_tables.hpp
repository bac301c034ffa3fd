#pragma once
// The cutscene tables: global.CutScenrs (group -> chain -> steps) and the chain being
// played (global.cutScenrs_current, its group in global.cutScenrs_current_key).
#include <string_view>

namespace fw::game {

// Builds the tables and selects chain "2" of the group "bartending_free".
void cutscene_load();
// Makes the chain current (copies of its steps, in order); a group named in the free
// bartending condition table also sets global.bartending_free_condition.
void get_cutscene(std::string_view group, std::string_view chain);

}  // namespace fw::game
