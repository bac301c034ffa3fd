#pragma once
// obj_item_controller: owns the run's item stores. Its create event builds them from the
// save document (loaded, or at its defaults); its clean-up releases them. While
// coreGlobal.Shortcut is set its step offers developer keys on the numpad that add and remove
// test items in the backpack.
//
// One per run: it is persistent, and a second one made while it lives removes itself
// without touching the stores (rebuilding them from the save would drop the day's items).
//
// Stores built in create:
//   CountPlayerBackpack   18
//   PlayerBackpack        18 slots: empty, then the saved "PlayerBackpack" copied in from
//                         slot 0 (a shorter save leaves the rest empty)
//   warehouse_grinding_products / _materials   6 and 24 empty slots (never saved)
//   inventory_furniture   the save's "inventory_furniture" record itself
//   money, souls          the save's "Money" and "Souls"
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "game/core/globals.hpp"
#include "game/ui/items/item_slot.hpp"

namespace fw::game {

class obj_item_controller : public Instance {
  FW_OBJECT(obj_item_controller, Instance)
 public:
  obj_item_controller() { persistent = true; }
  void create() override;
  void step() override;
  void cleanUp() override;

 private:
  bool owner_ = false;  // false for a duplicate that removed itself
};

// The stores as the create event builds them, from coreGlobal.Save.
// The saved backpack as the run holds it: 18 slots, slot for slot from the saved array
// (malformed entries left empty, slots past 18 dropped); 18 empty slots for anything that
// is not an array.
ItemSlots loadBackpack(const Value& saved);
void buildItemStores();
// Sets the backpack, the furniture inventory and the grinding stores undefined.
void releaseItemStores();

}  // namespace fw::game
