#include "game/core/globals.hpp"

#include "game/core/module.hpp"

namespace fw::game {

VarRegistry& globalRegistry() {
  static VarRegistry r;
  return r;
}

void registerGlobals() {
  VarRegistry& r = globalRegistry();
  r.clear();
  // Per module, its saved rows' members, then the rest of its names.
  for (const GameModule& m : gameModules()) {
    if (m.savedValues) bindSavedValues(r, m.savedValues());
    if (m.bindGlobals) m.bindGlobals(r);
  }
}

void resetGlobals() {
  forEachModule(&GameModule::resetGlobals);
  globalRegistry().clearData();  // the names data made for itself end with the run
}

}  // namespace fw::game
