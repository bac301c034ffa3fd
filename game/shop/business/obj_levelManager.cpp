#include "game/core/persistence/saved_values.hpp"
#include "game/shop/business/obj_levelManager.hpp"

#include "game/core/globals.hpp"
#include "game/core/persistence/save_file.hpp"
#include "game/shop/shop_globals.hpp"

namespace fw::game {

void obj_levelManager::create() {
  shopGlobal.exp_favorability_beveragesShop.clear();
  for (int level = 1; level <= 20; ++level) shopGlobal.exp_favorability_beveragesShop.push_back(150.0 * level);
  shopGlobal.exp_favorability_beveragesShop.push_back(999999);
  readSavedValues(*coreGlobal.Save, SaveReader::LevelManager);  // the favour and its level
}

}  // namespace fw::game
