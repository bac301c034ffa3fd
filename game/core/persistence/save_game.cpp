#include "game/core/persistence/save_game.hpp"

#include "engine/files/paths.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/localisation.hpp"
#include "game/core/persistence/save_file.hpp"
#include "game/core/persistence/saved_values.hpp"

namespace fw::game {

bool save_game() {
  if (!coreGlobal.Save) return false;
  SaveFile& s = *coreGlobal.Save;
  writeSavedValues(s);
  if (s.save()) return true;
  // A read-only folder, a full disk, a folder where the file goes: the day is not kept.
  // The player hears of it; the run goes on and the next day end tries again.
  showMessage(loc("notic_save_failed", {files::storageRoot().string()}));
  return false;
}

}  // namespace fw::game
