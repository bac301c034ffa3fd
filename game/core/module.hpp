#pragma once
// Game modules: each folder of the game (core, ui, town, story, shop, drinks, production,
// dungeon, minigames, accounts) offers itself to the game through one entry file
// (<module>/module.cpp) that answers a GameModule. The composition root beside main.cpp
// (game/modules.cpp) installs them in the order the game needs, lowest first; the game
// manager, the save and the day's end walk that list and never name a subsystem.
//
// A module may use the modules below it and never one above: a lower module reaches a
// higher one only through a registry of core that the higher one fills (contracts/ and
// entity/town_player.hpp). The test suite checks the include lines against the order.
//
// Every hook is optional; the list's order is the order they run in.
#include <functional>
#include <string>
#include <vector>

#include "engine/vars/registry.hpp"
#include "game/core/persistence/saved_values.hpp"

namespace fw {
class Runtime;
namespace dialogue {
class Runner;
}
}  // namespace fw

namespace fw::game {

class SaveFile;

struct GameModule {
  std::string name;
  // Start-up, once: its objects (parents first) and whatever it puts in core's registries.
  std::function<void()> registerObjects;
  // Its functions that dialogue scripts call (when the language controller loads a file).
  std::function<void(dialogue::Runner&)> registerDialogueFunctions;
  // Its run-state names for data files, scripts and dumps.
  std::function<void(VarRegistry&)> bindGlobals;
  // Its run state back to start values (a restart).
  std::function<void()> resetGlobals;
  // The game manager's creation: its run state seeded from the save document.
  std::function<void(SaveFile&)> seedFromSave;
  // Its table of saved values (persistence/saved_values.hpp): what the day-end save writes
  // back into the save document, and how the document's values are read back.
  std::function<SavedValues()> savedValues;
  // The game manager's clean-up: the run state that ends with the game.
  std::function<void()> clearRunState;
  // The game manager's first step: where the run begins (the town goes to the opening or
  // to the player's room).
  std::function<void(Runtime&)> firstStep;
  // The game manager's room start, in every room.
  std::function<void(Runtime&)> roomStart;
};

// The composition root's list (replaces any earlier one).
void installModules(std::vector<GameModule> modules);
const std::vector<GameModule>& gameModules();

// Walks the installed modules in order, calling each one's hook where it has one.
template <typename Hook, typename... Args>
void forEachModule(Hook GameModule::*hook, Args&&... args) {
  for (const GameModule& m : gameModules())
    if (m.*hook) (m.*hook)(args...);
}

}  // namespace fw::game
