// Sections: slot helpers | MaxStack | queries and helpers | changing operations.
#include "game/ui/items/item_slots.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.hpp"
#include "game/core/events/trigger_events.hpp"
#include "game/core/globals.hpp"
#include "game/ui/hud/item_bar_refresh.hpp"

namespace fw::game {

namespace {

// The largest MaxStack taken from the table: sums of a few dozen slots stay within 64 bits.
constexpr double kMaxCount = 1e9;

// ---- slot helpers ----------------------------------------------------------------------

// False, with a debug line, for a released store.
bool open(const ItemSlots& slots, std::string_view op) {
  if (!slots.empty()) return true;
  log::debugf("{}: the store has no slots (released)", op);
  return false;
}

bool holds(const ItemSlot& s, std::string_view id) { return !s.empty() && s.id == id; }

void setStack(ItemSlots& a, int slot, std::string_view id, int count) {
  a[static_cast<std::size_t>(slot)] = ItemSlot{std::string(id), count};
}

void clear(ItemSlots& a, int slot) { a[static_cast<std::size_t>(slot)] = ItemSlot{}; }

bool inside(const ItemSlots& a, int slot) { return slot >= 0 && static_cast<std::size_t>(slot) < a.size(); }

// Sums are kept in 64 bits and narrowed only here, so a total too large for an int reads as the
// largest int instead of wrapping.
int clampToInt(long long v) { return static_cast<int>(std::min<long long>(v, std::numeric_limits<int>::max())); }

// Adds the remainder's slot separately because n + m - 1 could overflow for a large n. With m = 3,
// 6 gives 2 and 7 gives 2 + 1 = 3. m must be at least 1, which itemMaxStack ensures.
int ceilDiv(int n, int m) { return n / m + (n % m != 0 ? 1 : 0); }

// Takes a MaxStack the caller has already checked, so one operation reads the table once. Full and
// oversized stacks are left out, which keeps every room at 1 or more.
std::vector<StackRoom> partialStacks(const ItemSlots& a, std::string_view id, int maxStack) {
  std::vector<StackRoom> out;
  for (std::size_t k = 0; k < a.size(); ++k)
    if (holds(a[k], id) && a[k].count < maxStack) out.push_back({static_cast<int>(k), maxStack - a[k].count});
  return out;
}

int occupied(const ItemSlots& a) {
  return static_cast<int>(std::count_if(a.begin(), a.end(), [](const ItemSlot& s) { return !s.empty(); }));
}

// Refreshes every changed slot's bar button, then tells the quest system, so both see the
// final store.
void announce(const std::vector<int>& changed) {
  // An empty list is valid: no button is refreshed, but the event is still posted.
  for (int slot : changed) itemBarButton_update(slot);
  postTriggerEvent(kItemCountEvent);
}

// Only negative counts are logged; a count of 0 passes silently.
void noteBadCount(std::string_view op, int count) {
  if (count < 0) log::debugf("{}: count {} refused", op, count);
}

}  // namespace

// ---- MaxStack --------------------------------------------------------------------------

std::optional<int> itemMaxStack(std::string_view id) {
  const Value m = LocalData_get_real(coreGlobal.Localdata_Items, Value(id), Value("MaxStack"));
  // Anything that is not a real number becomes 0 and so fails the range test below. The upper
  // limit also guarantees that the final cast fits an int.
  const double d = m.isReal() ? m.real() : 0;
  if (d < 1 || d > kMaxCount || d != std::floor(d)) {
    log::debugf("item {}: MaxStack is {}, needs a whole number of at least 1; not stored", id,
                m.isUndefined() ? std::string("missing") : m.debugString());
    return std::nullopt;
  }
  return static_cast<int>(d);
}

// ---- queries and helpers ---------------------------------------------------------------

int itemCounts(const ItemSlots& slots, std::string_view id) {
  if (!open(slots, "itemCounts")) return 0;
  long long sum = 0;
  for (const ItemSlot& s : slots)
    if (holds(s, id)) sum += s.count;
  return clampToInt(sum);
}

int itemCapacity(const ItemSlots& slots, std::string_view id) {
  if (!open(slots, "itemCapacity")) return 0;
  const std::optional<int> m = itemMaxStack(id);
  if (!m) return 0;
  long long room = 0;
  for (const ItemSlot& s : slots) {
    if (s.empty()) room += *m;
    else if (holds(s, id)) room += std::max(0, *m - s.count);  // an oversized stack takes nothing
  }
  return clampToInt(room);
}

std::vector<StackRoom> hasStackableItem(const ItemSlots& slots, std::string_view id) {
  if (!open(slots, "hasStackableItem")) return {};
  const std::optional<int> m = itemMaxStack(id);
  if (!m) return {};
  return partialStacks(slots, id, *m);
}

int usingBlocksCount(const ItemSlots& slots) { return open(slots, "usingBlocksCount") ? occupied(slots) : 0; }

int needBlocksCount(std::string_view id, int count) {
  const std::optional<int> m = itemMaxStack(id);
  if (!m) return -1;
  // A count of 0 or less still needs a valid item, since the -1 for an item that cannot be stored
  // is decided first.
  return count > 0 ? ceilDiv(count, *m) : 0;
}

void stackItem(ItemSlots& slots, std::string_view id, int from, int to) {
  if (!open(slots, "stackItem")) return;
  // Merging a slot with itself has to be refused: a stack of 3 would be summed to 6, written back
  // and then cleared, losing the items.
  if (from == to || !inside(slots, from) || !inside(slots, to)) {
    log::debugf("stackItem: slots {} and {} of {} cannot be merged", from, to, slots.size());
    return;
  }
  const ItemSlot& src = slots[static_cast<std::size_t>(from)];
  const ItemSlot& dst = slots[static_cast<std::size_t>(to)];
  if (!holds(src, id) || !holds(dst, id)) return;
  const std::optional<int> m = itemMaxStack(id);
  if (!m) return;
  // Taken before any write, because src and dst refer to the live slots and change with them.
  const long long sum = static_cast<long long>(src.count) + dst.count;
  if (sum <= *m) {
    setStack(slots, to, id, static_cast<int>(sum));
    clear(slots, from);
  } else {
    // With a MaxStack of 10, merging 6 into 7 gives a sum of 13: `to` becomes 10 and `from` keeps
    // 3.
    setStack(slots, to, id, *m);
    setStack(slots, from, id, clampToInt(sum - *m));
  }
}

// ---- changing operations ---------------------------------------------------------------

void addItem(ItemSlots& slots, std::string_view id, int count) {
  if (!open(slots, "addItem")) return;
  if (count <= 0) {  // adding nothing is no change, and a refused add posts nothing
    noteBadCount("addItem", count);
    return;
  }
  const std::optional<int> m = itemMaxStack(id);
  if (!m) return;
  // A snapshot of slots and rooms. Nothing is written until the whole count is known to fit, so
  // the refusal further down can simply return with the store untouched.
  const std::vector<StackRoom> partial = partialStacks(slots, id, *m);

  // Walk the partial stacks in slot order until one can take the rest.
  int rest = count;
  // After the walk, `last` is the partial stack that takes the remainder, or partial.size() when
  // they all fill up. With a MaxStack of 10 and stacks of 8 and 4, adding 5 passes the first (room
  // 2, rest 3) and stops at the second (room 6).
  std::size_t last = 0;
  while (last < partial.size() && rest > partial[last].room) rest -= partial[last++].room;

  std::vector<int> changed;
  if (last < partial.size()) {
    // Everything fits into partial stacks: fill the ones passed, top up the last.
    for (std::size_t i = 0; i < last; ++i) setStack(slots, partial[i].slot, id, *m);
    const StackRoom& end = partial[last];
    // MaxStack minus the room is the stack's present count, so the example above gives 10 - 6 + 3
    // = 7.
    setStack(slots, end.slot, id, *m - end.room + rest);
    for (std::size_t i = 0; i <= last; ++i) changed.push_back(partial[i].slot);
    announce(changed);
    return;
  }

  // The rest needs empty slots; all or nothing.
  if (static_cast<long long>(occupied(slots)) + ceilDiv(rest, *m) > static_cast<long long>(slots.size())) return;
  // Every partial stack was passed in the walk, so each one ends up full.
  for (const StackRoom& p : partial) {
    setStack(slots, p.slot, id, *m);
    changed.push_back(p.slot);
  }
  // At least 1 item is left here, because a stack is passed only while the rest exceeds its room.
  // A rest of 25 with a MaxStack of 10 goes into three empty slots as 10, 10 and 5.
  for (int k = 0; rest > 0 && inside(slots, k); ++k) {
    if (!slots[static_cast<std::size_t>(k)].empty()) continue;
    const int put = std::min(rest, *m);
    setStack(slots, k, id, put);
    rest -= put;
    changed.push_back(k);
  }
  announce(changed);
}

void addItem_pos(ItemSlots& slots, std::string_view id, int slot, int count) {
  if (!open(slots, "addItem_pos")) return;
  // Stays empty on the refusing branches, which all run on to the single announce at the end.
  std::vector<int> changed;
  if (!inside(slots, slot)) {
    log::debugf("addItem_pos: slot {} outside the {} slots", slot, slots.size());
  } else if (count <= 0) {
    noteBadCount("addItem_pos", count);
  } else if (const std::optional<int> m = itemMaxStack(id)) {
    const ItemSlot& e = slots[static_cast<std::size_t>(slot)];
    if (e.empty()) {
      setStack(slots, slot, id, count);  // an empty slot takes the count uncapped
      changed.push_back(slot);
    } else if (holds(e, id)) {
      // Capped at MaxStack, but a stack already above it keeps what it has.
      const int c = e.count;
      // Added in 64 bits so a large count cannot overflow before the cap. With a MaxStack of 10, 8
      // plus 5 gives 10, while 15 plus 5 stays 15 and counts as no change.
      const int grown = std::max(c, static_cast<int>(std::min<long long>(static_cast<long long>(c) + count, *m)));
      if (grown != c) {
        setStack(slots, slot, id, grown);
        changed.push_back(slot);
      }
    } else {
      log::debugf("addItem_pos: slot {} holds {}, not {}", slot, e.id, id);
    }
  }
  announce(changed);
}

void deleteItem(ItemSlots& slots, std::string_view id, int count) {
  if (!open(slots, "deleteItem")) return;
  std::vector<int> changed;
  if (count <= 0) {
    // Refusals fall through to announce instead of returning, so the event is posted for them too.
    noteBadCount("deleteItem", count);
  } else if (itemCounts(slots, id) >= count) {
    int rest = count;
    // The total was checked above, so the loop reaches a rest of 0 before it runs out of slots.
    // Removing 4 from stacks of 5 and 3 clears the later stack, then leaves 4 in the earlier one.
    for (int k = static_cast<int>(slots.size()) - 1; k >= 0 && rest > 0; --k) {
      ItemSlot& e = slots[static_cast<std::size_t>(k)];
      if (!holds(e, id)) continue;
      // A stack that is used up exactly is cleared too, since a held stack must keep a count of at
      // least 1.
      if (rest >= e.count) {
        rest -= e.count;
        clear(slots, k);
      } else {
        e.count -= rest;
        rest = 0;
      }
      changed.push_back(k);
    }
  }
  announce(changed);
}

void deleteItem_pos(ItemSlots& slots, int slot, int count) {
  if (!open(slots, "deleteItem_pos")) return;
  std::vector<int> changed;
  if (count <= 0) {
    noteBadCount("deleteItem_pos", count);
  } else if (inside(slots, slot) && !slots[static_cast<std::size_t>(slot)].empty()) {
    ItemSlot& e = slots[static_cast<std::size_t>(slot)];
    // Asking for more than the stack holds just empties it: taking 5 from 3 clears this slot and
    // touches no other.
    if (e.count - count <= 0) clear(slots, slot);
    else e.count -= count;
    changed.push_back(slot);
  }
  announce(changed);
}

}  // namespace fw::game
