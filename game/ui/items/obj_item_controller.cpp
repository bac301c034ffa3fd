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

constexpr int kBackpackSlots = 18;
constexpr int kGrindingProductSlots = 6;
constexpr int kGrindingMaterialSlots = 24;

Value emptySlots(int n) { return Value::arrayOf(Array(static_cast<std::size_t>(n), Value(-1))); }

// A saved slot as the backpack takes it: -1 or [text id, count of at least 1]; anything
// else is dropped to an empty slot rather than occupying it for good. The pair is copied,
// so changing the backpack never edits the save document's value (or its default).
Value loadedSlot(const Value& saved, std::size_t index) {
  if (saved.isReal() && saved.real() == -1) return saved;
  if (saved.isArray() && saved.arr().size() == 2 && saved.arr()[0].isString() && saved.arr()[1].isNumber() &&
      saved.arr()[1].real() >= 1)
    return Value::array({saved.arr()[0], saved.arr()[1]});
  log::debugf("backpack slot {} in the save is {}; left empty", index, saved.debugString());
  return Value(-1);
}

}  // namespace

Value loadBackpack(const Value& saved) {
  Value slots = emptySlots(kBackpackSlots);
  if (!saved.isArray()) return slots;
  const Array& from = saved.arr();
  const std::size_t n = std::min(from.size(), static_cast<std::size_t>(kBackpackSlots));
  for (std::size_t i = 0; i < n; ++i) slots.arr()[i] = loadedSlot(from[i], i);
  if (from.size() > n)
    log::debugf("the saved backpack has {} slots; only the first {} are kept", from.size(), kBackpackSlots);
  return slots;
}

namespace {

struct DevKey {
  int digit;  // numpad digit
  bool add;
  const char* item;
  int count;
};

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
  uiGlobal.CountPlayerBackpack = kBackpackSlots;
  uiGlobal.warehouse_grinding_products = emptySlots(kGrindingProductSlots);
  uiGlobal.warehouse_grinding_materials = emptySlots(kGrindingMaterialSlots);
  if (!coreGlobal.Save) {
    log::debug("obj_item_controller: no save document; the stores start empty");
    uiGlobal.PlayerBackpack = emptySlots(kBackpackSlots);
    uiGlobal.inventory_furniture = Value::record();
    return;
  }
  const SaveFile& save = *coreGlobal.Save;
  readSavedValues(save, SaveReader::ItemStores);
}

void releaseItemStores() {
  uiGlobal.PlayerBackpack = Value();
  uiGlobal.inventory_furniture = Value();
  uiGlobal.warehouse_grinding_products = Value();
  uiGlobal.warehouse_grinding_materials = Value();
}

void obj_item_controller::create() {
  if (runtime().count<obj_item_controller>() > 1) {
    log::debug("obj_item_controller: one exists already; the new one removes itself");
    instance_destroy();
    return;
  }
  owner_ = true;
  buildItemStores();
}

void obj_item_controller::step() {
  if (!coreGlobal.Shortcut) return;
  const input::Devices* devices = input::Devices::currentPtr();
  if (!devices) return;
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
