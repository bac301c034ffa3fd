// Sections: slot entries | MaxStack | queries and helpers | changing operations.
#include "game/ui/items/item_slots.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.hpp"
#include "game/core/globals.hpp"
#include "game/core/events/trigger_events.hpp"
#include "game/ui/hud/item_bar_refresh.hpp"

namespace fw::game {

namespace {

// Counts are whole numbers; anything read from data is clamped to this, so sums of a few
// dozen slots stay within 64 bits and every single count within an int.
constexpr double kMaxCount = 1e9;

// ---- slot entries ----------------------------------------------------------------------

Array* slotArray(const Value& slots, std::string_view op) {
  if (slots.isArray()) return &slots.arr();
  log::debugf("{}: the slots are not an array but {}", op, slots.debugString());
  return nullptr;
}

bool isEmpty(const Value& e) { return e.isReal() && e.real() == -1; }

// [item id, count] with a text id and a number count.
bool isStack(const Value& e) {
  if (!e.isArray()) return false;
  const Array& a = e.arr();
  return a.size() >= 2 && a[0].isString() && a[1].isNumber();
}

bool holds(const Value& e, std::string_view id) { return isStack(e) && e.arr()[0].str() == id; }

// A malformed count (negative, fractional, not finite) reads as the whole number below it,
// within 0 .. kMaxCount.
int countOf(const Value& e) {
  const double d = e.arr()[1].real();
  if (std::isnan(d)) return 0;
  return static_cast<int>(std::clamp(std::floor(d), 0.0, kMaxCount));
}

// Writes a fresh [id, count] rather than editing the old pair, which may be shared with
// another holder (a save document's array, a copied slot).
void setStack(Array& a, int slot, const Value& id, int count) {
  a[static_cast<std::size_t>(slot)] = Value::array({id, count});
}

bool inside(const Array& a, int slot) { return slot >= 0 && static_cast<std::size_t>(slot) < a.size(); }

int clampToInt(long long v) {
  return static_cast<int>(std::min<long long>(v, std::numeric_limits<int>::max()));
}

int ceilDiv(int n, int m) { return n / m + (n % m != 0 ? 1 : 0); }

std::vector<StackRoom> partialStacks(const Array& a, std::string_view id, int maxStack) {
  std::vector<StackRoom> out;
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (!holds(a[k], id)) continue;
    const int c = countOf(a[k]);
    if (c < maxStack) out.push_back({static_cast<int>(k), maxStack - c});
  }
  return out;
}

int occupied(const Array& a) {
  return static_cast<int>(std::count_if(a.begin(), a.end(), [](const Value& e) { return !isEmpty(e); }));
}

// Refreshes every changed slot's bar button, then tells the quest system, so both see the
// final array.
void announce(const std::vector<int>& changed) {
  for (int slot : changed) itemBarButton_update(slot);
  postTriggerEvent(kItemCountEvent);
}

void noteBadCount(std::string_view op, int count) {
  if (count < 0) log::debugf("{}: count {} refused", op, count);
}

}  // namespace

// ---- MaxStack --------------------------------------------------------------------------

std::optional<int> itemMaxStack(std::string_view id) {
  const Value m = LocalData_get_real(coreGlobal.Localdata_Items, Value(id), Value("MaxStack"));
  const double d = m.isReal() ? m.real() : 0;
  if (d < 1 || d > kMaxCount || d != std::floor(d)) {
    log::debugf("item {}: MaxStack is {}, needs a whole number of at least 1; not stored", id,
                m.isUndefined() ? std::string("missing") : m.debugString());
    return std::nullopt;
  }
  return static_cast<int>(d);
}

// ---- queries and helpers ---------------------------------------------------------------

int itemCounts(const Value& slots, std::string_view id) {
  const Array* a = slotArray(slots, "itemCounts");
  if (!a) return 0;
  long long sum = 0;
  for (const Value& e : *a)
    if (holds(e, id)) sum += countOf(e);
  return clampToInt(sum);
}

int itemCapacity(const Value& slots, std::string_view id) {
  const Array* a = slotArray(slots, "itemCapacity");
  if (!a) return 0;
  const std::optional<int> m = itemMaxStack(id);
  if (!m) return 0;
  long long room = 0;
  for (const Value& e : *a) {
    if (isEmpty(e)) room += *m;
    else if (holds(e, id)) room += std::max(0, *m - countOf(e));  // an oversized stack takes nothing
  }
  return clampToInt(room);
}

std::vector<StackRoom> hasStackableItem(const Value& slots, std::string_view id) {
  const Array* a = slotArray(slots, "hasStackableItem");
  if (!a) return {};
  const std::optional<int> m = itemMaxStack(id);
  if (!m) return {};
  return partialStacks(*a, id, *m);
}

int usingBlocksCount(const Value& slots) {
  const Array* a = slotArray(slots, "usingBlocksCount");
  return a ? occupied(*a) : 0;
}

int needBlocksCount(std::string_view id, int count) {
  const std::optional<int> m = itemMaxStack(id);
  if (!m) return -1;
  return count > 0 ? ceilDiv(count, *m) : 0;
}

void stackItem(const Value& slots, std::string_view id, int from, int to) {
  Array* a = slotArray(slots, "stackItem");
  if (!a) return;
  if (from == to || !inside(*a, from) || !inside(*a, to)) {
    log::debugf("stackItem: slots {} and {} of {} cannot be merged", from, to, a->size());
    return;
  }
  Value& src = (*a)[static_cast<std::size_t>(from)];
  Value& dst = (*a)[static_cast<std::size_t>(to)];
  if (!holds(src, id) || !holds(dst, id)) return;
  const std::optional<int> m = itemMaxStack(id);
  if (!m) return;
  const Value idValue = dst.arr()[0];
  const long long sum = static_cast<long long>(countOf(src)) + countOf(dst);
  if (sum <= *m) {
    setStack(*a, to, idValue, static_cast<int>(sum));
    src = Value(-1);
  } else {
    setStack(*a, to, idValue, *m);
    setStack(*a, from, idValue, clampToInt(sum - *m));
  }
}

// ---- changing operations ---------------------------------------------------------------

void addItem(const Value& slots, std::string_view id, int count) {
  Array* a = slotArray(slots, "addItem");
  if (!a) return;
  if (count <= 0) {  // adding nothing is no change, and a refused add posts nothing
    noteBadCount("addItem", count);
    return;
  }
  const std::optional<int> m = itemMaxStack(id);
  if (!m) return;
  const Value idValue(id);
  const std::vector<StackRoom> partial = partialStacks(*a, id, *m);

  // Walk the partial stacks in slot order until one can take the rest.
  int rest = count;
  std::size_t last = 0;
  while (last < partial.size() && rest > partial[last].room) rest -= partial[last++].room;

  std::vector<int> changed;
  if (last < partial.size()) {
    // Everything fits into partial stacks: fill the ones passed, top up the last.
    for (std::size_t i = 0; i < last; ++i) setStack(*a, partial[i].slot, idValue, *m);
    const StackRoom& end = partial[last];
    setStack(*a, end.slot, idValue, *m - end.room + rest);
    for (std::size_t i = 0; i <= last; ++i) changed.push_back(partial[i].slot);
    announce(changed);
    return;
  }

  // The rest needs empty slots; all or nothing.
  if (static_cast<long long>(occupied(*a)) + ceilDiv(rest, *m) > static_cast<long long>(a->size())) return;
  for (const StackRoom& p : partial) {
    setStack(*a, p.slot, idValue, *m);
    changed.push_back(p.slot);
  }
  for (int k = 0; rest > 0 && inside(*a, k); ++k) {
    if (!isEmpty((*a)[static_cast<std::size_t>(k)])) continue;
    const int put = std::min(rest, *m);
    setStack(*a, k, idValue, put);
    rest -= put;
    changed.push_back(k);
  }
  announce(changed);
}

void addItem_pos(const Value& slots, std::string_view id, int slot, int count) {
  Array* a = slotArray(slots, "addItem_pos");
  if (!a) return;
  std::vector<int> changed;
  if (!inside(*a, slot)) {
    log::debugf("addItem_pos: slot {} outside the {} slots", slot, a->size());
  } else if (count <= 0) {
    noteBadCount("addItem_pos", count);
  } else if (const std::optional<int> m = itemMaxStack(id)) {
    const Value& e = (*a)[static_cast<std::size_t>(slot)];
    if (isEmpty(e)) {
      setStack(*a, slot, Value(id), count);  // an empty slot takes the count uncapped
      changed.push_back(slot);
    } else if (holds(e, id)) {
      // Capped at MaxStack, but a stack already above it keeps what it has.
      const int c = countOf(e);
      const int grown = std::max(c, static_cast<int>(std::min<long long>(static_cast<long long>(c) + count, *m)));
      if (grown != c) {
        setStack(*a, slot, e.arr()[0], grown);
        changed.push_back(slot);
      }
    } else {
      log::debugf("addItem_pos: slot {} holds {}, not {}", slot, e.debugString(), id);
    }
  }
  announce(changed);
}

void deleteItem(const Value& slots, std::string_view id, int count) {
  Array* a = slotArray(slots, "deleteItem");
  if (!a) return;
  std::vector<int> changed;
  if (count <= 0) {
    noteBadCount("deleteItem", count);
  } else if (itemCounts(slots, id) >= count) {
    int rest = count;
    for (int k = static_cast<int>(a->size()) - 1; k >= 0 && rest > 0; --k) {
      const Value& e = (*a)[static_cast<std::size_t>(k)];
      if (!holds(e, id)) continue;
      const int c = countOf(e);
      if (rest >= c) {
        rest -= c;
        (*a)[static_cast<std::size_t>(k)] = Value(-1);
      } else {
        setStack(*a, k, e.arr()[0], c - rest);
        rest = 0;
      }
      changed.push_back(k);
    }
  }
  announce(changed);
}

void deleteItem_pos(const Value& slots, int slot, int count) {
  Array* a = slotArray(slots, "deleteItem_pos");
  if (!a) return;
  std::vector<int> changed;
  if (count <= 0) {
    noteBadCount("deleteItem_pos", count);
  } else if (inside(*a, slot) && isStack((*a)[static_cast<std::size_t>(slot)])) {
    const Value& e = (*a)[static_cast<std::size_t>(slot)];
    const int left = countOf(e) - count;
    if (left <= 0) (*a)[static_cast<std::size_t>(slot)] = Value(-1);
    else setStack(*a, slot, e.arr()[0], left);
    changed.push_back(slot);
  }
  announce(changed);
}

}  // namespace fw::game
