#include "game/ui/ui_module.hpp"

#include "game/core/persistence/save_file.hpp"
#include "game/ui/input/register.hpp"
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
  m.writeToSave = [](SaveFile& s) {
    s.set("Money", uiGlobal.money);
    s.set("Souls", uiGlobal.souls);
    s.set("PlayerBackpack", uiGlobal.PlayerBackpack);
    s.set("inventory_furniture", uiGlobal.inventory_furniture);
  };
  return m;
}

}  // namespace fw::game
