#pragma once
// Handles of the physics world: a slot plus that slot's generation packed into one
// number (as InstanceId), so an id travels through lists and dumps as a number and a
// deleted id answers nothing, even after its slot has been given to a newer body or
// particle. -4 is "none".
#include <cstdint>
#include <vector>

namespace fw::physics {

struct Handle {
  static constexpr std::int64_t kSlotSpan = 1 << 24;
  std::int64_t v = -4;

  constexpr Handle() = default;
  constexpr explicit Handle(std::int64_t raw) : v(raw) {}
  static constexpr Handle make(std::uint32_t slot, std::uint32_t gen) {
    return Handle(static_cast<std::int64_t>(gen) * kSlotSpan + slot);
  }
  constexpr bool valid() const { return v >= kSlotSpan; }
  constexpr std::uint32_t slot() const { return static_cast<std::uint32_t>(v % kSlotSpan); }
  constexpr std::uint32_t gen() const { return static_cast<std::uint32_t>(v / kSlotSpan); }
  constexpr explicit operator bool() const { return valid(); }
  friend constexpr bool operator==(Handle a, Handle b) { return a.v == b.v; }
};

using BodyId = Handle;
using ParticleId = Handle;

// Slot table behind a family of handles: slot -> (generation, dense index or -1).
// Freed slots are reused last-in first-out; their generation grows on every free.
class SlotTable {
 public:
  Handle acquire(std::int32_t denseIndex) {
    std::uint32_t slot;
    if (!free_.empty()) {
      slot = free_.back();
      free_.pop_back();
    } else {
      slot = static_cast<std::uint32_t>(gen_.size());
      gen_.push_back(1);
      dense_.push_back(-1);
    }
    dense_[slot] = denseIndex;
    return Handle::make(slot, gen_[slot]);
  }
  // Dense index of a live handle, -1 for a stale, freed or foreign one.
  std::int32_t find(Handle h) const {
    if (!h.valid()) return -1;
    std::uint32_t s = h.slot();
    if (s >= gen_.size() || gen_[s] != h.gen()) return -1;
    return dense_[s];
  }
  void release(Handle h) {
    std::uint32_t s = h.slot();
    ++gen_[s];
    dense_[s] = -1;
    free_.push_back(s);
  }
  void setDense(Handle h, std::int32_t denseIndex) { dense_[h.slot()] = denseIndex; }
  void clear() {
    for (std::uint32_t s = 0; s < gen_.size(); ++s) {
      if (dense_[s] >= 0) {
        ++gen_[s];
        dense_[s] = -1;
        free_.push_back(s);
      }
    }
  }

 private:
  std::vector<std::uint32_t> gen_;
  std::vector<std::int32_t> dense_;
  std::vector<std::uint32_t> free_;
};

}  // namespace fw::physics
