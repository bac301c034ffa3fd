#pragma once
// Item slot arrays: the backpack (uiGlobal.PlayerBackpack), the grinding workshop's two
// stores and any other fixed-length store of carried items. Every change to carried items
// goes through the four changing operations below.
//
// A store is a list of typed slots (item_slot.hpp): empty, or [item id, count] with the id
// a row of the Items table and a whole count of at least 1. A slot holds at most the item's
// "MaxStack", except that the backpack page may store a larger stack; nothing here ever
// shrinks such a stack.
//
// The operations change the store in place. A store with no slots (released by the
// controller's clean-up) changes nothing, refreshes nothing and posts nothing, with a
// debug line.
//
// After a change, each operation calls itemBarButton_update(slot) once for every slot it
// changed (whichever array it was: the bar only looks at the index) and then posts the
// trigger event "itemCount" once, when the array is final, so listeners that add or remove
// items in turn see a consistent array. addItem posts only when it stored the items; the
// other three post on every call, also when they changed nothing.
//
// Refused without any change: counts of 0 or less, slot indices outside the array, and
// items whose "MaxStack" is missing, not a whole number, or below 1 (a debug line says
// which item).
#include <optional>
#include <string_view>
#include <vector>

#include "game/core/globals.hpp"
#include "game/ui/items/item_slot.hpp"
#include "game/ui/ui_globals.hpp"

namespace fw::game {

// The trigger event posted after every accepted change.
inline constexpr std::string_view kItemCountEvent = "itemCount";

// --- changing operations ---------------------------------------------------------------

// Adds all `count` items or none: tops up the partial stacks of the item in ascending slot
// order, then fills empty slots in ascending order with full stacks and one last partial
// one. Refused (no change, no post) when the empty slots cannot take what the partial
// stacks leave over.
void addItem(ItemSlots& slots, std::string_view id, int count);
// Adds into slot `slot`: an empty slot becomes [id, count] whatever the MaxStack; a stack
// of the same item grows by `count` up to MaxStack, and the excess is not stored. A slot
// that holds another item is left alone.
void addItem_pos(ItemSlots& slots, std::string_view id, int slot, int count);
// Removes all `count` items or none, emptying stacks from the highest slot down.
void deleteItem(ItemSlots& slots, std::string_view id, int count);
// Takes `count` from the stack in `slot`; at 0 or below the slot becomes empty. An empty
// slot or an index outside the array changes nothing.
void deleteItem_pos(ItemSlots& slots, int slot, int count);

// --- queries ----------------------------------------------------------------------------

// The sum of the counts of every slot holding the item.
int itemCounts(const ItemSlots& slots, std::string_view id);
// How many more of the item fit: MaxStack for each empty slot plus the room left in each
// stack of the item (none in an oversized stack). 0 for an item that cannot be stored.
int itemCapacity(const ItemSlots& slots, std::string_view id);

// --- helpers ------------------------------------------------------------------------------

struct StackRoom {
  int slot;  // index in the array
  int room;  // MaxStack minus the stack's count, at least 1
  friend bool operator==(const StackRoom&, const StackRoom&) = default;
};

// The item's MaxStack from the Items table (coreGlobal.Localdata_Items); nothing, with a
// debug line, when it is missing, not a whole number, or below 1.
std::optional<int> itemMaxStack(std::string_view id);
// Every stack of the item below MaxStack, in ascending slot order; empty when the item is
// not held or cannot be stored.
std::vector<StackRoom> hasStackableItem(const ItemSlots& slots, std::string_view id);
// The number of non-empty slots.
int usingBlocksCount(const ItemSlots& slots);
// The number of slots `count` items take: count / MaxStack rounded up, 0 for a count of 0
// or less, -1 for an item that cannot be stored.
int needBlocksCount(std::string_view id, int count);
// Merges slot `from` into slot `to`, both holding the item: `to` takes as much as fits
// under MaxStack and `from` keeps the rest or becomes empty. The total never changes. It
// neither refreshes the bar nor posts. Refused for the same slot twice, empty slots, other
// items and indices outside the array.
void stackItem(ItemSlots& slots, std::string_view id, int from, int to);

}  // namespace fw::game
