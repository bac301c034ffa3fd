/*
 * Defines the shared minigame tables and binds both by address to the variable registry.
 */
#include "game/minigames/minigames_globals.hpp"

namespace fw::game {

MinigamesGlobals minigamesGlobal;

void MinigamesGlobals::bind(VarRegistry& r) {
  r.bind("testmusic", &testmusic);
  r.bind("FishLibrary", &FishLibrary);
}

}  // namespace fw::game
