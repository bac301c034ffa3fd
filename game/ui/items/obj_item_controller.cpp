/*
 * Builds the item stores when the controller is created, changes the backpack from numpad keys
 * while the shortcut flag is set, and empties the stores at clean-up. The stores live in uiGlobal
 * rather than in the instance, so owner_ marks the instance that built them, and only that one
 * releases them. A released store has no slots, which the slot operations detect and refuse.
 */
#include "game/core/persistence/saved_values.hpp"
#include "game/ui/items/obj_item_controller.hpp"

#include <array>

#include "engine/core/log.hpp"
#include "engine/input/devices.hpp"
#include "engine/input/keycodes.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/globals.hpp"
#include "game/core/persistence/save_file.hpp"
#include "game/ui/items/item_slots.hpp"
#include "game/ui/ui_globals.hpp"

namespace fw::game {

namespace {

constexpr std::size_t kBackpackSlots = 18;
constexpr std::size_t kGrindingProductSlots = 6;
constexpr std::size_t kGrindingMaterialSlots = 24;

}  // namespace

ItemSlots loadBackpack(const Value& saved) {
  return slotsFromValue(saved, "the saved backpack", kBackpackSlots).value_or(emptyItemSlots(kBackpackSlots));
}

namespace {

struct DevKey {
  int digit;  // numpad digit
  bool add;
  const char* item;
  int count;
};

// Keys 1, 5 and 7 add that many of Items_0101, and 2, 6 and 8 take the same amounts away again.
constexpr std::array<DevKey, 8> kDevKeys{{
    {1, true, "Items_0101", 1},
    {5, true, "Items_0101", 5},
    {7, true, "Items_0101", 7},
    {2, false, "Items_0101", 1},
    {6, false, "Items_0101", 5},
    {8, false, "Items_0101", 7},
    {0, true, "Items_0100", 1},
    {3, true, "Items_0120", 1},
}};

}  // namespace

void buildItemStores() {
  uiGlobal.CountPlayerBackpack = static_cast<double>(kBackpackSlots);
  // Set before the save is looked at, so the grinding stores exist on both paths below.
  uiGlobal.warehouse_grinding_products = emptyItemSlots(kGrindingProductSlots);
  uiGlobal.warehouse_grinding_materials = emptyItemSlots(kGrindingMaterialSlots);
  if (!coreGlobal.Save) {
    log::debug("obj_item_controller: no save document; the stores start empty");
    uiGlobal.PlayerBackpack = emptyItemSlots(kBackpackSlots);
    uiGlobal.inventory_furniture = Value::record();
    return;
  }
  const SaveFile& save = *coreGlobal.Save;
  readSavedValues(save, SaveReader::ItemStores);
}

void releaseItemStores() {
  uiGlobal.PlayerBackpack.clear();
  uiGlobal.inventory_furniture = Value();
  uiGlobal.warehouse_grinding_products.clear();
  uiGlobal.warehouse_grinding_materials.clear();
}

void obj_item_controller::create() {
  if (runtime().count<obj_item_controller>() > 1) {
    log::debug("obj_item_controller: one exists already; the new one removes itself");
    instance_destroy();
    return;
  }
  // Reached only past the duplicate test, so a duplicate's clean-up leaves the first controller's
  // stores alone.
  owner_ = true;
  buildItemStores();
}

void obj_item_controller::step() {
  if (!coreGlobal.Shortcut) return;
  const input::Devices* devices = input::Devices::currentPtr();
  if (!devices) return;
  // Keys pressed in the same step all act, in table order.
  for (const DevKey& k : kDevKeys) {
    if (!devices->keyboard().pressed(input::vk::numpad(k.digit))) continue;
    if (k.add) addItem(uiGlobal.PlayerBackpack, k.item, k.count);
    else deleteItem(uiGlobal.PlayerBackpack, k.item, k.count);
  }
}

void obj_item_controller::cleanUp() {
  if (owner_) releaseItemStores();
}

}  // namespace fw::game
