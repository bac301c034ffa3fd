#pragma once
// The shared run state: one `global` whose fields the game code reads as the design names
// them (global.GameTime, global.money ...). It is put together from one part per
// subsystem, each declared in its own folder, so every subsystem owns its fields:
//
//   core/core_globals.hpp   start-up, game manager, travel, camera, display, audio, language
//   ui/ui_globals.hpp       input source, HUD flags, backpack and currencies
//   town/town_globals.hpp   day clock, townsfolk records
//   story/story_globals.hpp quest maps and counters, toasts
//   shop/shop_globals.hpp   favourability
//   production/production_globals.hpp   soil plots
//
// Lifetime: the whole run. obj_game and the subsystem controllers seed their fields when
// they are created; a restart puts every field back to its start value (resetGlobals).
// The names that data files, dialogue scripts, quest conditions, cutscene steps and the
// headless runner reach are registered in registerGlobals (and only those).
#include "engine/vars/registry.hpp"
#include "game/core/core_globals.hpp"
#include "game/production/production_globals.hpp"
#include "game/shop/shop_globals.hpp"
#include "game/story/story_globals.hpp"
#include "game/town/town_globals.hpp"
#include "game/ui/ui_globals.hpp"

namespace fw::game {

struct Globals : CoreGlobals, UiGlobals, TownGlobals, StoryGlobals, ShopGlobals, ProductionGlobals {};

extern Globals global;

// The registry of run-state names (the same object for the whole process).
VarRegistry& globalRegistry();
// Binds every part's names (done once at start-up; pointers stay valid across resets).
void registerGlobals();
// Start values for a fresh run (a restart).
void resetGlobals();

}  // namespace fw::game
