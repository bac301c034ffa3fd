#pragma once
// DrawOrder: the instances of one draw pass kept in depth order from frame to frame.
//
// Order: higher depth first; equal depths in creation order. Each pass starts with
// update(), which walks the pass's instances once in creation order, takes out the ones
// whose depth changed since they were placed (and the dead), sorts only those and merges
// them back: O(n + k log k) for k moved instances instead of sorting all n every frame.
// The same walk notes which instances the pass draws (active and visible at its start).
//
// What the order remembers of an instance (the depth it was placed at, whether it is drawn)
// it keeps by slot, beside the instance rather than in it: the walk then reads only what
// the instance's own frame passes read of it. Entries are 24 bytes, so that the arrays the
// order moves each frame stay small next to the instances themselves.
//
// Entries refer to instances by pointer and slot; an entry whose instance died is dropped
// by the next update() before anything reads through it (forget() marks its slot).
#include <bit>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/runtime/ids.hpp"

namespace fw {

class Instance;

class DrawOrder {
 public:
  class Entry {
   public:
    Instance* in;
    // The depth it was placed at (NaN and -0 are placed as 0).
    double depth() const {
      constexpr std::uint64_t kSign = std::uint64_t{1} << 63;
      return std::bit_cast<double>(key_ > kSign ? key_ : kSign - key_);
    }
    std::uint32_t slot() const { return static_cast<std::uint32_t>(tie_ >> kSlotShift) & kSlotMask; }
    // Its object has the pass's draw event (draw or interface draw), or its end event.
    bool draws() const { return tie_ & kDraws; }
    bool ends() const { return tie_ & kEnds; }

   private:
    friend class DrawOrder;
    // The tie word: the creation rank in the high bits (so that comparing tie words orders
    // equal depths by creation), then the slot, then the two event bits.
    static constexpr int kSlotBits = 20;
    static constexpr int kSlotShift = 2;
    static constexpr int kRankShift = kSlotShift + kSlotBits;
    static constexpr std::uint32_t kSlotMask = (1u << kSlotBits) - 1;
    static constexpr std::uint64_t kDraws = 1, kEnds = 2;
    static_assert(InstanceId::kSlotSpan <= (std::int64_t{1} << kSlotBits), "a slot number fits the tie word");

    std::uint64_t key_;  // the placed depth as an unsigned key: ascending is draw order (orderKey)
    std::uint64_t tie_;
  };

  // `which` picks the pass: 0 draw (draw and draw end events), 1 interface draw.
  explicit DrawOrder(int which) : which_(which) {}

  // Brings the order up to date with `source`: every instance of the pass, creation order.
  void update(const std::vector<Instance*>& source);
  std::span<const Entry> entries() const { return {entries_.data(), count_}; }
  // Active and visible when the pass began, and neither destroyed nor deactivated since.
  bool drawn(const Entry& e) const { return (marks_[e.slot()] & (kDrawn | kOff)) == kDrawn; }
  // The instance in `slot` was deactivated (off) or activated again (on) during the pass:
  // the pass then reads that here, not from the instance (a line it need not fetch).
  void setOff(std::uint32_t slot, bool off) {
    if (slot < marks_.size()) marks_[slot] = static_cast<std::uint8_t>(off ? marks_[slot] | kOff : marks_[slot] & ~kOff);
  }
  // The instance in `slot` died: its entry goes at the next update.
  void forget(std::uint32_t slot);
  void clear();

 private:
  // The slot's entry (if any) is out of date, and so is its placed depth: the instance in
  // it died, or none was placed there yet. The next instance seen in the slot is placed.
  static constexpr std::uint8_t kStale = 1;
  static constexpr std::uint8_t kDrawn = 2;
  static constexpr std::uint8_t kOff = 4;
  // Creation ranks are creation numbers counted from base_, in the tie word's high bits.
  static constexpr std::uint64_t kRankLimit = std::uint64_t{1} << (64 - Entry::kRankShift);
  void grow(std::uint32_t slot);
  void rebase(const std::vector<Instance*>& source);

  int which_;
  std::size_t stale_ = 0;   // forget() calls since the last rebuild
  std::uint64_t base_ = 0;  // creation number of rank 0
  // entries_, moved_ and sorted_ keep their size (the most they held) and count their
  // used part, so that a frame writes each entry once, not once more to make room for it.
  std::vector<Entry> entries_, moved_, sorted_;
  std::size_t count_ = 0;
  std::vector<std::uint64_t> placed_;  // by slot: the key its instance was placed at
  std::vector<std::uint8_t> marks_;    // by slot
};

}  // namespace fw
