#include "game/minigames/minigames_module.hpp"

#include "game/minigames/fishing_tables.hpp"
#include "game/minigames/minigames_globals.hpp"

namespace fw::game {

GameModule minigamesModule() {
  GameModule m;
  m.name = "minigames";
  m.bindGlobals = [](VarRegistry& r) { minigamesGlobal.bind(r); };
  m.resetGlobals = [] { minigamesGlobal = MinigamesGlobals{}; };
  m.seedFromSave = [](SaveFile&) {
    load_music();
    load_Fish();
  };
  return m;
}

}  // namespace fw::game
