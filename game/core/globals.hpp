#pragma once
// The run state's names. Each module keeps its run state in its own folder, as one struct
// and one object (core/core_globals.hpp: coreGlobal; ui/ui_globals.hpp: uiGlobal;
// town/town_globals.hpp: townGlobal; story, shop, drinks, production, dungeon and minigames
// likewise), and binds its names in its entry file.
//
// Lifetime: the whole run. The game manager and the subsystem controllers seed their
// fields when they are created; a restart puts every field back to its start value
// (resetGlobals). The names that data files, dialogue scripts, quest conditions, cutscene
// steps and the headless runner reach are registered in registerGlobals (and only those).
#include "engine/vars/registry.hpp"
#include "game/core/core_globals.hpp"

namespace fw::game {

// The registry of run-state names (the same object for the whole process).
VarRegistry& globalRegistry();
// Binds every installed module's names (done once at start-up; pointers stay valid across
// resets).
void registerGlobals();
// Start values for a fresh run (a restart), every installed module's.
void resetGlobals();

}  // namespace fw::game
