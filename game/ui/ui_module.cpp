/*
 * Packs the interface's part of the program into one GameModule made of callbacks: registering
 * objects, binding and resetting uiGlobal, and listing the values that go into the save. Building
 * the module runs none of them; each acts when the module's owner calls it. They all work on the
 * single uiGlobal object, and the saved entries for money, souls and furniture hold pointers into
 * it.
 */
#include "game/ui/ui_module.hpp"

#include "game/core/contracts/services.hpp"
#include "game/core/persistence/save_file.hpp"
#include "game/ui/hud/register.hpp"
#include "game/ui/input/register.hpp"
#include "game/ui/items/obj_item_controller.hpp"
#include "game/ui/items/register.hpp"
#include "game/ui/menus/register.hpp"
#include "game/ui/popup/register.hpp"
#include "game/ui/title/register.hpp"
#include "game/ui/ui_globals.hpp"
#include "game/ui/widgets/register.hpp"

namespace fw::game {

namespace {

// Slot 0 empty, then the starting tools, seeds and goods as [item id, count].
Value newGameBackpack() {
  // The ten pairs below follow this empty slot, so the array ends with eleven entries and the
  // first tool sits at index 1.
  Array slots{Value(-1)};
  const std::pair<const char*, int> items[] = {
      {"Items_3315", 1}, {"Items_3300", 1}, {"Items_3305", 1}, {"Items_2000", 3}, {"Items_2001", 3},
      {"Items_2002", 3}, {"Items_2003", 3}, {"Items_2004", 3}, {"Items_2005", 3}, {"Items_0100", 5}};
  for (const auto& [id, count] : items) slots.push_back(Value::array({id, count}));
  return Value::arrayOf(std::move(slots));
}

// Two of each piece the shop starts with: furniture id -> owned count.
Value newGameFurniture() {
  Value r = Value::record();
  for (const char* k : {"Furniture_0001", "Furniture_0006", "Furniture_0200", "Furniture_0201"}) r.rec().set(k, 2);
  return r;
}

}  // namespace

GameModule uiModule() {
  GameModule m;
  m.name = "ui";
  m.registerObjects = [] {
    registerTitleObjects();
    registerInputObjects();
    registerWidgetObjects();
    registerItemObjects();
    registerPopupObjects();
    registerHudObjects();
    registerMenuObjects();
    // Callers that reach the interface only through services() switch both HUD flags together; one
    // flag alone has to be set on uiGlobal.
    services().showHud = [](bool shown) {
      uiGlobal.HUD = shown;
      uiGlobal.HUD_taskbar = shown;
    };
  };
  m.bindGlobals = [](VarRegistry& r) { uiGlobal.bind(r); };
  // Assigns over the existing object, so its address and the field pointers handed out in
  // savedValues stay valid. The InputGlobals base is reset too.
  m.resetGlobals = [] { uiGlobal = UiGlobals{}; };
  // Read back by the item stores when the item controller is made.
  m.savedValues = [] {
    const SaveReader at = SaveReader::ItemStores;
    using T = SaveDocument::Type;
    // The defaults 500 and 0 repeat the initialisers in UiGlobals, so change both places together.
    // The backpack needs converters because ItemSlots is not a Value; the furniture already is one
    // and is passed by pointer.
    return SavedValues{
        savedNumber({2, "Money", "money"}, at, &uiGlobal.money, 500),
        savedNumber({3, "Souls", "souls"}, at, &uiGlobal.souls, 0),
        savedConverted(
            {22, "PlayerBackpack", "PlayerBackpack"}, at, T::Array, newGameBackpack(),
            [] { return slotsToValue(uiGlobal.PlayerBackpack); },
            [](const Value& v) { uiGlobal.PlayerBackpack = loadBackpack(v); },
            // Scripts set an array of slots; anything else is refused.
            [](const Value& v) {
              // Returning before the assignment leaves the current slots untouched when the value
              // is refused.
              if (!v.isArray()) return false;
              uiGlobal.PlayerBackpack = loadBackpack(v);
              return true;
            }),
        savedAsIs({23, "inventory_furniture", "inventory_furniture"}, at, T::Record, &uiGlobal.inventory_furniture,
                  newGameFurniture()),
    };
  };
  return m;
}

}  // namespace fw::game
