#pragma once
// Handles of a light renderer's occluders, lights and overlay lights: a slot and the slot's
// generation. Removing a thing bumps its slot's generation, so an old handle never reaches
// whatever takes the slot next: it resolves to nothing, and the renderer says so in a debug
// line instead of touching another light. A default handle is "none".
//
// A handle also travels as one number (real(), fromReal()) for hosts that keep it in an
// instance variable: generation * 2^20 + slot, exact in a double.
#include <cstdint>
#include <vector>

namespace fw::lights {

template <typename Tag>
struct Handle {
  static constexpr std::uint32_t kSlotBits = 20;
  std::uint32_t slot = 0;
  std::uint32_t gen = 0;  // 0: none

  bool valid() const { return gen != 0; }
  explicit operator bool() const { return valid(); }
  double real() const { return valid() ? double(gen) * double(1u << kSlotBits) + double(slot) : -4.0; }
  static Handle fromReal(double v) {
    if (!(v >= double(1u << kSlotBits))) return {};
    const auto n = static_cast<std::uint64_t>(v);
    return {static_cast<std::uint32_t>(n & ((1u << kSlotBits) - 1)), static_cast<std::uint32_t>(n >> kSlotBits)};
  }
  friend bool operator==(const Handle&, const Handle&) = default;
};

struct OccluderTag;
struct LightTag;
struct OverlayTag;
using OccluderId = Handle<OccluderTag>;
using LightId = Handle<LightTag>;
using OverlayId = Handle<OverlayTag>;

// Records in slots, with free slots reused; a record's place never moves while it lives.
template <typename T, typename Tag>
class SlotPool {
 public:
  Handle<Tag> add(T value) {
    std::uint32_t slot;
    if (!free_.empty()) {
      slot = free_.back();
      free_.pop_back();
    } else {
      slot = static_cast<std::uint32_t>(items_.size());
      items_.push_back({});
    }
    Item& it = items_[slot];
    it.value = std::move(value);
    it.alive = true;
    ++live_;
    return {slot, it.gen};
  }
  T* get(Handle<Tag> h) {
    if (!h.valid() || h.slot >= items_.size()) return nullptr;
    Item& it = items_[h.slot];
    return it.alive && it.gen == h.gen ? &it.value : nullptr;
  }
  const T* get(Handle<Tag> h) const { return const_cast<SlotPool*>(this)->get(h); }
  bool remove(Handle<Tag> h) {
    if (!get(h)) return false;
    Item& it = items_[h.slot];
    it.alive = false;
    it.value = T{};
    if (++it.gen >= (1u << 31)) it.gen = 1;  // stays exact in real()
    free_.push_back(h.slot);
    --live_;
    return true;
  }
  template <typename F>
  void each(F&& fn) {
    for (Item& it : items_)
      if (it.alive) fn(it.value);
  }
  template <typename F>
  void each(F&& fn) const {
    for (const Item& it : items_)
      if (it.alive) fn(it.value);
  }
  std::size_t size() const { return live_; }

 private:
  struct Item {
    T value{};
    std::uint32_t gen = 1;
    bool alive = false;
  };
  std::vector<Item> items_;
  std::vector<std::uint32_t> free_;
  std::size_t live_ = 0;
};

}  // namespace fw::lights
