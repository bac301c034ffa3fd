#pragma once
// ItemSlot: one slot of an item store (the backpack, the grinding workshop's two stores):
// empty, or a stack of one item. A store is a fixed number of slots; a store with no slots
// at all is a released one (after the item controller's clean-up).
//
// Scripts, dumps and the save see a store as an array with an entry per slot: -1 for an
// empty slot, [item id, count] for a stack. Only here are the two converted.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.hpp"

namespace fw::game {

struct ItemSlot {
  std::string id;  // a row of the Items table; empty for an empty slot
  int count = 0;   // a whole count of at least 1 when the slot holds a stack

  bool empty() const { return id.empty(); }
  friend bool operator==(const ItemSlot&, const ItemSlot&) = default;
};
using ItemSlots = std::vector<ItemSlot>;

// A store of `n` empty slots.
inline ItemSlots emptyItemSlots(std::size_t n) { return ItemSlots(n); }

// The store as an array of -1 and [id, count]; undefined for a released store.
Value slotsToValue(const ItemSlots& slots);
// One entry as the stores take it: -1, or [text id, count of at least 1] (a fractional
// count is cut to the whole number below it). Anything else is an empty slot, with a debug
// line naming the store and the slot.
ItemSlot slotFromValue(const Value& entry, std::string_view store, std::size_t index);
// An array of entries, slot for slot (`size` slots, the rest empty, entries past it dropped
// with a debug line); nothing when `v` is not an array.
std::optional<ItemSlots> slotsFromValue(const Value& v, std::string_view store, std::size_t size);
// The same at the array's own length.
std::optional<ItemSlots> slotsFromValue(const Value& v, std::string_view store);

}  // namespace fw::game
