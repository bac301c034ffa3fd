#pragma once
// The game functions dialogue scripts call, registered with the shared conversation by
// name. Each serves both as a command (<<dungeonGame_start>>) and inside expressions
// (<<if variable_global_get("guide")>>). The core registers the two below; every module
// registers its own through its entry file (GameModule::registerDialogueFunctions):
//
//   variable_global_get(name)          a registered run-state global, by name
//   array_get(array, index)            an element of an array
//
// Arguments of the wrong kind are a debug line and nothing happens (undefined answered).
// "startQuest" is registered by the quest system itself.
#include <cstddef>
#include <span>

#include "engine/dialogue/runner.hpp"

namespace fw::game {

// Registers the core's functions, then every installed module's.
void textBox_function_load();

using DialogueArgs = std::span<const Value>;
// A function that takes no arguments and answers nothing.
dialogue::Runner::Function dialogueAction(void (*fn)());
// Argument i, undefined past the end.
Value dialogueArg(DialogueArgs a, std::size_t i);

}  // namespace fw::game
