#include "engine/runtime/draw_order.hpp"

#include <algorithm>
#include <cmath>

#include "engine/runtime/instance.hpp"

namespace fw {

namespace {
bool before(const DrawOrder::Entry& a, const DrawOrder::Entry& b) {
  if (a.depth != b.depth) return a.depth > b.depth;
  return a.seq < b.seq;
}
}  // namespace

void DrawOrder::mark(std::uint32_t slot, std::uint8_t m) {
  if (slot >= marks_.size()) marks_.resize(std::max<std::size_t>(slot + 1, marks_.size() * 2), kStale);
  marks_[slot] = m;
}

void DrawOrder::forget(std::uint32_t slot) {
  mark(slot, kStale);
  ++stale_;
}

void DrawOrder::clear() {
  entries_.clear();
  marks_.clear();
  stale_ = 0;
}

void DrawOrder::update(const std::vector<Instance*>& source) {
  moved_.clear();
  for (Instance* in : source) {
    if (in->dead_) continue;
    const std::uint32_t slot = in->id_.slot();
    std::uint8_t m = slot < marks_.size() ? static_cast<std::uint8_t>(marks_[slot] & kStale) : kStale;
    double& placed = in->placedDepth_[which_];
    // Never placed (NaN), or moved. An instance whose depth is NaN is placed again each
    // pass, sorted as depth 0.
    if (!(in->depth == placed)) {
      placed = in->depth;
      moved_.push_back({std::isnan(placed) ? 0.0 : placed, in->seq_, in, slot, in->events_});
      m = kStale;
    }
    if (in->active_ && in->visible) m |= kDrawn;
    mark(slot, m);
  }
  if (moved_.empty() && stale_ == 0) return;
  stale_ = 0;
  scratch_.clear();
  scratch_.reserve(entries_.size() + moved_.size());
  for (const Entry& e : entries_)
    if (!(marks_[e.slot] & kStale)) scratch_.push_back(e);
  std::sort(moved_.begin(), moved_.end(), before);
  entries_.resize(scratch_.size() + moved_.size());
  std::merge(scratch_.begin(), scratch_.end(), moved_.begin(), moved_.end(), entries_.begin(), before);
  for (const Entry& e : moved_) marks_[e.slot] &= static_cast<std::uint8_t>(~kStale);
}

}  // namespace fw
