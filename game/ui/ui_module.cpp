#include "game/ui/ui_module.hpp"

#include "game/core/persistence/save_file.hpp"
#include "game/ui/input/register.hpp"
#include "game/ui/items/obj_item_controller.hpp"
#include "game/ui/items/register.hpp"
#include "game/ui/title/register.hpp"
#include "game/ui/ui_globals.hpp"
#include "game/ui/widgets/register.hpp"

namespace fw::game {

GameModule uiModule() {
  GameModule m;
  m.name = "ui";
  m.registerObjects = [] {
    registerTitleObjects();
    registerInputObjects();
    registerWidgetObjects();
    registerItemObjects();
  };
  m.bindGlobals = [](VarRegistry& r) { uiGlobal.bind(r); };
  m.resetGlobals = [] { uiGlobal = UiGlobals{}; };
  // Read back by the item stores when the item controller is made.
  m.savedValues = [] {
    const SaveReader at = SaveReader::ItemStores;
    return SavedValues{
        savedNumber("Money", at, &uiGlobal.money),
        savedNumber("Souls", at, &uiGlobal.souls),
        {"PlayerBackpack", at, [] { return uiGlobal.PlayerBackpack; },
         [](const Value& v) { uiGlobal.PlayerBackpack = loadBackpack(v); }},
        savedAsIs("inventory_furniture", at, &uiGlobal.inventory_furniture),
    };
  };
  return m;
}

}  // namespace fw::game
