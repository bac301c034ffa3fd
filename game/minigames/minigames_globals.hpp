#pragma once
// Run state of the minigames: the beat-fishing tables (seeded by the minigames module when
// a run starts).
#include "engine/core/value.hpp"
#include "engine/vars/registry.hpp"

namespace fw::game {

struct MinigamesGlobals {
  Value testmusic, FishLibrary;

  void bind(VarRegistry& r);
};

extern MinigamesGlobals minigamesGlobal;

}  // namespace fw::game
