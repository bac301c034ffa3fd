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
  forEachModule(&GameModule::bindGlobals, r);
}

void resetGlobals() { forEachModule(&GameModule::resetGlobals); }

}  // namespace fw::game
