#pragma once
// The game functions dialogue scripts call, registered with the shared conversation by
// name. Each serves both as a command (<<dungeonGame_start>>) and inside expressions
// (<<if variable_global_get("guide")>>):
//
//   beveragesShop_bartending, beveragesShop_start, beveragesShop_back, get_ten_boba
//   npc_textNode_change(townsperson id, field, n)
//   variable_global_get(name)          a registered run-state global, by name
//   array_get(array, index)            an element of an array
//   start_cutscene(cutscene, chain, room given by index or name)
//   dungeonGame_start
//
// Arguments of the wrong kind are a debug line and nothing happens (undefined answered).
// "startQuest" is registered by the quest system itself.
namespace fw::game {

void textBox_function_load();

}  // namespace fw::game
