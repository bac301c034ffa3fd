#pragma once
// DrawOrder: the instances of one draw pass kept in depth order from frame to frame.
//
// Order: higher depth first; equal depths in creation order. Each pass starts with
// update(), which walks the pass's instances once in creation order, takes out the ones
// whose depth changed since they were placed (and the dead), sorts only those and merges
// them back: O(n + k log k) for k moved instances instead of sorting all n every frame.
// The same walk notes which instances the pass draws (active and visible at its start).
//
// Entries refer to instances by pointer and slot; an entry whose instance died is dropped
// by the next update() before anything reads through it (forget() marks its slot).
#include <cstdint>
#include <vector>

namespace fw {

class Instance;

class DrawOrder {
 public:
  struct Entry {
    double depth;        // the depth it was placed at
    std::uint64_t seq;   // creation number: equal depths keep creation order
    Instance* in;
    std::uint32_t slot;
    std::uint32_t events;  // its object's events (events.hpp)
  };

  // `which` picks the instance's own placement record (0: draw, 1: interface draw).
  explicit DrawOrder(int which) : which_(which) {}

  // Brings the order up to date with `source`: every instance of the pass, creation order.
  void update(const std::vector<Instance*>& source);
  const std::vector<Entry>& entries() const { return entries_; }
  // Active and visible when the pass began, and neither destroyed nor deactivated since.
  bool drawn(const Entry& e) const { return (marks_[e.slot] & (kDrawn | kOff)) == kDrawn; }
  // The instance in `slot` was deactivated (off) or activated again (on) during the pass:
  // the pass then reads that here, not from the instance (a line it need not fetch).
  void setOff(std::uint32_t slot, bool off) {
    if (slot < marks_.size()) marks_[slot] = static_cast<std::uint8_t>(off ? marks_[slot] | kOff : marks_[slot] & ~kOff);
  }
  // The instance in `slot` died: its entry goes at the next update.
  void forget(std::uint32_t slot);
  void clear();

 private:
  static constexpr std::uint8_t kStale = 1;  // the slot's entry (if any) is out of date
  static constexpr std::uint8_t kDrawn = 2;
  static constexpr std::uint8_t kOff = 4;
  void mark(std::uint32_t slot, std::uint8_t m) {
    if (slot >= marks_.size()) grow(slot);
    marks_[slot] = m;
  }
  void grow(std::uint32_t slot);

  int which_;
  std::size_t stale_ = 0;            // forget() calls since the last rebuild
  std::vector<Entry> entries_;
  std::vector<Entry> moved_, sorted_, scratch_;
  std::vector<std::uint8_t> marks_;  // by slot
};

}  // namespace fw
