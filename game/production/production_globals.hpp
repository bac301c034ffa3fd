#pragma once
#include <string>
#include <vector>

#include "engine/vars/registry.hpp"
#include "game/production/soil.hpp"

namespace fw::game {

struct ProductionGlobals {
  SoilRooms soilData;                     // room name -> plot key -> cells (soil.hpp)
  std::vector<std::string> unlockedSoils;  // plot keys in use

  void bind(VarRegistry& r);
};

extern ProductionGlobals productionGlobal;

}  // namespace fw::game
