/*
 * Repairs bullet names in the run state that the bullet table cannot resolve. The table must be
 * filled before the call, or every name would count as unknown.
 */
#include "game/dungeon/combat/weapons/saved_bullets.hpp"

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "game/core/globals.hpp"
#include "game/core/persistence/save_file.hpp"
#include "game/dungeon/dungeon_globals.hpp"

namespace fw::game {

void checkSavedBullets() {
  DungeonGlobals& g = dungeonGlobal;
  // A name corrected here is lost from the next save: the save keeps its file aside first.
  auto mended = [](const char* key) {
    // Without a loaded save there is nothing to mark, but the run state is still corrected.
    if (coreGlobal.Save) coreGlobal.Save->markMended(key);
  };
  if (!g.allBullet.find(g.Bullet)) {
    log::debugf("save: \"Bullet\" names \"{}\", which is not a bullet; the gun takes bullet_boba", g.Bullet);
    g.Bullet = "bullet_boba";
    mended("Bullet");
  }
  // Survivors are gathered in a second list, which keeps their order and avoids erasing during the
  // loop.
  std::vector<std::string> kept;
  for (const std::string& b : g.usableBullet) {
    if (!g.allBullet.find(b)) {
      log::debugf("save: \"UsableBullet\" names \"{}\", which is not a bullet; left out", b);
      mended("UsableBullet");
      continue;
    }
    kept.push_back(b);
  }
  g.usableBullet = std::move(kept);
}

}  // namespace fw::game
