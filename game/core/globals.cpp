#include "game/core/globals.hpp"

namespace fw::game {

Globals global;

VarRegistry& globalRegistry() {
  static VarRegistry r;
  return r;
}

void registerGlobals() {
  VarRegistry& r = globalRegistry();
  r.clear();
  global.CoreGlobals::bind(r);
  global.UiGlobals::bind(r);
  global.TownGlobals::bind(r);
  global.StoryGlobals::bind(r);
  global.ShopGlobals::bind(r);
  global.ProductionGlobals::bind(r);
}

void resetGlobals() { global = Globals{}; }

}  // namespace fw::game
