#include "game/shop/business/obj_levelManager.hpp"

#include "game/core/globals.hpp"
#include "game/core/persistence/save_file.hpp"

namespace fw::game {

void obj_levelManager::create() {
  global.exp_favorability_beveragesShop.clear();
  for (int level = 1; level <= 20; ++level) global.exp_favorability_beveragesShop.push_back(150.0 * level);
  global.exp_favorability_beveragesShop.push_back(999999);
  global.favorability_beveragesShop = global.Save->get("favorability_beveragesShop").real();
  global.level_favorability_beveragesShop = global.Save->get("level_favorability_beveragesShop").real();
}

}  // namespace fw::game
