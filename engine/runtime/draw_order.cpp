#include "engine/runtime/draw_order.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#include "engine/runtime/instance.hpp"

namespace fw {

namespace {
struct Before {
  bool operator()(const DrawOrder::Entry& a, const DrawOrder::Entry& b) const {
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.seq < b.seq;
  }
};

// An unsigned key whose ascending order is descending depth (depths are never NaN here
// and -0 is placed as 0, so equal depths have equal keys).
std::uint64_t orderKey(double depth) {
  constexpr std::uint64_t kSign = std::uint64_t{1} << 63;
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(depth);
  return (bits & kSign) ? bits : ~(bits | kSign);
}

// Sorts by depth, keeping the given order for equal depths: moved entries arrive in
// creation order, so this gives the draw order. A least-significant-digit radix sort, one
// byte at a time: no comparisons, so no branch to mispredict on shuffled depths. Only the
// bytes in which some keys differ are counted and sorted by (a game's depths tend to share
// most of theirs: whole numbers or quarters in a small range differ in two or three).
void sortByDepth(std::vector<DrawOrder::Entry>& v, std::vector<DrawOrder::Entry>& tmp) {
  const std::size_t n = v.size();
  if (n < 64) {
    std::stable_sort(v.begin(), v.end(), [](const DrawOrder::Entry& a, const DrawOrder::Entry& b) {
      return orderKey(a.depth) < orderKey(b.depth);
    });
    return;
  }
  const std::uint64_t first = orderKey(v[0].depth);
  std::uint64_t differ = 0;
  for (const DrawOrder::Entry& e : v) differ |= orderKey(e.depth) ^ first;
  std::array<int, 8> shifts{};
  std::size_t passes = 0;
  for (int b = 0; b < 8; ++b)
    if ((differ >> (8 * b)) & 0xff) shifts[passes++] = 8 * b;
  if (passes == 0) return;  // one depth: already in order
  std::array<std::array<std::uint32_t, 256>, 8> counts;
  for (std::size_t p = 0; p < passes; ++p) counts[p].fill(0);
  for (const DrawOrder::Entry& e : v) {
    const std::uint64_t k = orderKey(e.depth);
    for (std::size_t p = 0; p < passes; ++p) ++counts[p][(k >> shifts[p]) & 0xff];
  }
  tmp.resize(n);
  for (std::size_t p = 0; p < passes; ++p) {
    std::array<std::uint32_t, 256>& c = counts[p];
    std::uint32_t at = 0;
    for (std::uint32_t& x : c) {
      const std::uint32_t k = x;
      x = at;
      at += k;
    }
    const int shift = shifts[p];
    for (const DrawOrder::Entry& e : v) tmp[c[(orderKey(e.depth) >> shift) & 0xff]++] = e;
    v.swap(tmp);
  }
}
}  // namespace

void DrawOrder::grow(std::uint32_t slot) {
  marks_.resize(std::max<std::size_t>(slot + 1, marks_.size() * 2), kStale);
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
  const std::size_t n = source.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i + 24 < n) prefetchInstance(source[i + 24], lines::Head | lines::Second);
    Instance* in = source[i];
    if (in->dead_) continue;
    const std::uint32_t slot = in->slot_;
    std::uint8_t m = slot < marks_.size() ? static_cast<std::uint8_t>(marks_[slot] & kStale) : kStale;
    double& placed = in->placedDepth_[which_];
    // Never placed (NaN), or moved. An instance whose depth is NaN is placed again each
    // pass, sorted as depth 0.
    if (!(in->depth == placed)) {
      placed = in->depth;
      // NaN sorts as 0, and -0 as 0 so that equal depths share one key.
      moved_.push_back({std::isnan(placed) || placed == 0 ? 0.0 : placed, in->seq_, in, slot, in->events_});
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
  sortByDepth(moved_, sorted_);
  entries_.resize(scratch_.size() + moved_.size());
  std::merge(scratch_.begin(), scratch_.end(), moved_.begin(), moved_.end(), entries_.begin(), Before{});
  for (const Entry& e : moved_) marks_[e.slot] &= static_cast<std::uint8_t>(~kStale);
}

}  // namespace fw
