/*
 * Converts stores between their slot form and the array form, in both directions. Both array
 * readers pass each entry through slotFromValue, so a malformed entry costs only its own slot and
 * the rest of the store still loads. A value that is not an array answers nothing, which leaves
 * the choice of a default to the caller.
 */
#include "game/ui/items/item_slot.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"

namespace fw::game {

namespace {
// Counts are whole numbers within an int; data asking for more is held at this.
constexpr double kMaxCount = 1e9;
}  // namespace

Value slotsToValue(const ItemSlots& slots) {
  if (slots.empty()) return {};
  Array a;
  a.reserve(slots.size());
  for (const ItemSlot& s : slots) a.push_back(s.empty() ? Value(-1) : Value::array({s.id, s.count}));
  return Value::arrayOf(std::move(a));
}

ItemSlot slotFromValue(const Value& entry, std::string_view store, std::size_t index) {
  if (entry.isReal() && entry.real() == -1) return {};
  if (entry.isArray() && entry.arr().size() == 2 && entry.arr()[0].isString() && !entry.arr()[0].str().empty() &&
      entry.arr()[1].isNumber() && entry.arr()[1].real() >= 1) {
    // Floored, then held at kMaxCount, so the cast to int cannot overflow: 2.7 becomes 2 and 5e9
    // becomes 1000000000.
    const double n = std::min(std::floor(entry.arr()[1].real()), kMaxCount);
    return {entry.arr()[0].str(), static_cast<int>(n)};
  }
  log::debugf("{} slot {} is {}; left empty", store, index, entry.debugString());
  return {};
}

std::optional<ItemSlots> slotsFromValue(const Value& v, std::string_view store, std::size_t size) {
  if (!v.isArray()) return std::nullopt;
  const Array& from = v.arr();
  ItemSlots out(size);
  const std::size_t n = std::min(from.size(), size);
  for (std::size_t i = 0; i < n; ++i) out[i] = slotFromValue(from[i], store, i);
  if (from.size() > n) log::debugf("{} has {} slots; only the first {} are kept", store, from.size(), size);
  return out;
}

std::optional<ItemSlots> slotsFromValue(const Value& v, std::string_view store) {
  return v.isArray() ? slotsFromValue(v, store, v.arr().size()) : std::nullopt;
}

}  // namespace fw::game
