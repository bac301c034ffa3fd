/*
 * Composes the game from its modules: one function installs the ordered list, the other goes
 * through the modules to register their objects. Installation must come first, or there is nothing
 * to register. The order of the list is also the order of registration.
 */
#include "game/modules.hpp"

#include "game/accounts/accounts_module.hpp"
#include "game/core/core_module.hpp"
#include "game/drinks/drinks_module.hpp"
#include "game/dungeon/dungeon_module.hpp"
#include "game/minigames/minigames_module.hpp"
#include "game/production/production_module.hpp"
#include "game/shop/shop_module.hpp"
#include "game/story/story_module.hpp"
#include "game/town/town_module.hpp"
#include "game/ui/ui_module.hpp"

namespace fw::game {

void installGameModules() {
  installModules({coreModule(), uiModule(), townModule(), storyModule(), shopModule(), drinksModule(),
                  productionModule(), dungeonModule(), minigamesModule(), accountsModule()});
}

void registerGameObjects() { forEachModule(&GameModule::registerObjects); }

}  // namespace fw::game
