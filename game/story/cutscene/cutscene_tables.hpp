#pragma once
// The cutscene tables: every story cutscene as a chain of room steps, each step the action
// list its cutscene room plays (storyGlobal.CutScenrs, built once per run), and the chain
// being played (storyGlobal.cutScenrs_current: copies of its steps in order; element 0 is
// the step the next cutscene room plays, and each cutscene room's host drops it when the
// room ends). storyGlobal.cutScenrs_current_key names the group loaded last; the runner
// offers no skip while it is "bartending_free".
//
// Groups and chains (step keys are the chain id, "_" and the step's number from 0):
//   "opening" "0"          the arrival on day 0: train station, bus stop, business region,
//                          shop, the living room's two floors, then the first morning
//   "opening" "1"          a short scene in a living room, started from quest or dialogue data
//   "bartending_free" "0", "1"   the manager's evening tutorials around the free drink room
//   "bartending_free" "2"  the guided first drink, loaded at the start of every run
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/story/cutscene/cutscene_action.hpp"

namespace fw::game {

using CutsceneChain = std::map<std::string, CutsceneList, std::less<>>;  // step key -> list
using CutsceneGroup = std::map<std::string, CutsceneChain, std::less<>>;  // chain id -> steps
using CutsceneTable = std::map<std::string, CutsceneGroup, std::less<>>;  // group -> chains

// Builds the tables, empties the loaded chain and loads chain "2" of "bartending_free".
void cutscene_load();
// The whole table as cutscene_load builds it.
CutsceneTable buildCutsceneTable();
// Makes the chain the loaded one: fresh copies of its steps in step order, the group as the
// current key, and (for a group the free drink room's condition table knows) that room's
// rules for the chain. A group or chain the table lacks is a debug line and changes nothing.
// Answers whether it loaded.
bool get_cutscene(std::string_view group, std::string_view chain);
// Looks the loaded chain's free drink-making rules up again (the drinks module builds that
// table after the cutscene tables are loaded at the start of a run).
void cutscene_conditions_refresh();

}  // namespace fw::game
