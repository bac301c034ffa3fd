#include "game/dungeon/combat/weapons/saved_bullets.hpp"

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "game/dungeon/dungeon_globals.hpp"

namespace fw::game {

void checkSavedBullets() {
  DungeonGlobals& g = dungeonGlobal;
  if (!g.allBullet.find(g.Bullet)) {
    log::debugf("save: \"Bullet\" names \"{}\", which is not a bullet; the gun takes bullet_boba", g.Bullet);
    g.Bullet = "bullet_boba";
  }
  std::vector<std::string> kept;
  for (const std::string& b : g.usableBullet) {
    if (!g.allBullet.find(b)) {
      log::debugf("save: \"UsableBullet\" names \"{}\", which is not a bullet; left out", b);
      continue;
    }
    kept.push_back(b);
  }
  g.usableBullet = std::move(kept);
}

}  // namespace fw::game
