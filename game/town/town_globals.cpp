#include "game/town/town_globals.hpp"

namespace fw::game {

TownGlobals townGlobal;

void TownGlobals::bind(VarRegistry& r) {
  r.bind("NPCMap", &NPCMap);
  // Scripts see -4 until the grid exists, then its cell count.
  r.bindReadOnly("aStarMap_town", [this] {
    return aStarMap_town ? Value(aStarMap_town->columns() * aStarMap_town->rows()) : Value(-4);
  });
}

}  // namespace fw::game
