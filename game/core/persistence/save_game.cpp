#include "game/core/persistence/save_game.hpp"

#include "game/core/globals.hpp"
#include "game/core/persistence/save_file.hpp"
#include "game/core/persistence/saved_values.hpp"

namespace fw::game {

void save_game() {
  if (!coreGlobal.Save) return;
  SaveFile& s = *coreGlobal.Save;
  writeSavedValues(s);
  s.save();
}

}  // namespace fw::game
