#include "game/core/persistence/save_game.hpp"

#include "game/core/globals.hpp"
#include "game/core/module.hpp"
#include "game/core/persistence/save_file.hpp"

namespace fw::game {

void save_game() {
  if (!coreGlobal.Save) return;
  SaveFile& s = *coreGlobal.Save;
  forEachModule(&GameModule::writeToSave, s);
  s.save();
}

}  // namespace fw::game
