#pragma once
// The quests' reach into the game: the ten status providers (questions about the game's
// state) and the fourteen actions (changes to it) that task files name. Registered once, when
// obj_questSystem is made, actions first.
//
// Data reaches the game only through its registries: run-state globals (the global registry,
// with its data variables), objects by name, the room's layers, instances' bound fields
// (FW_FIELD) and their named state machines. A name that matches nothing there is a debug
// line and changes nothing; a provider answers no "value" for it. Every action calls its
// continue callback once, before it returns, so the queue never waits on one.
//
//   providers  playerPosition nodeTitle itemCount counter globalVariable roomName
//              targetRoomName interactInstance_player getQuestNode getCurrentState
//   actions    creatInstance showMessage changeItemCount setTextNode changeQuestNode
//              textboxCreat textboxInit startCounter endCounter changeGlobalVariable
//              changeInstanceVariable bartending_free_cutscene_start cutscene_start game_restart
#include <functional>
#include <string_view>

namespace fw {
class Instance;
}

namespace fw::game {

class QuestEngine;

void doRegisterAction(QuestEngine& engine);
void doRegisterStatusProvider(QuestEngine& engine);

// The platform's blocking message box with the text; a run without a window (headless, or
// before the video system is up) writes it as a debug line and goes on.
void show_message(std::string_view text);

// Filled by the shop when it exists: points the settlement screen's continue button at the
// shop's cutscene room instead of the preparation room ("bartending_free_cutscene_start").
// Answers whether a settlement screen was there to change.
std::function<bool()>& settlementContinueToCutscenes();

// The instance at position `index` (from 0) among the active instances of exactly the named
// object (children do not count), in creation order; nullptr (with a debug line naming
// `what`) for an unknown object, an index that is not a whole number from 0, or too few.
Instance* nthInstanceOf(std::string_view objectName, double index, std::string_view what);

}  // namespace fw::game
