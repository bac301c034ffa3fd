#include "engine/runtime/draw_order.hpp"

#include <algorithm>
#include <array>
#include <bit>

#include "engine/runtime/instance.hpp"

namespace fw {

namespace {
constexpr std::uint64_t kSign = std::uint64_t{1} << 63;

// An unsigned key whose ascending order is descending depth (depths are never NaN here).
// Positive depths are reversed by subtracting their bits from the sign bit rather than
// inverting them, so that the key keeps the trailing zero bits of the depth: whole numbers
// and quarters, positive or negative, then share their low bits and the sort skips them.
// -0 and 0 get the same key, the sign bit (-0 is placed as 0).
std::uint64_t orderKey(double depth) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(depth);
  return (bits & kSign) ? bits : kSign - bits;
}

// Sorts n entries by key, keeping the given order for equal keys: moved entries arrive in
// creation order, so this gives the draw order. Answers which of the two buffers holds the
// result. A least-significant-digit radix sort: no comparisons, so no branch to mispredict
// on shuffled depths. Only the bits in which some keys differ are counted and sorted by: a
// game's depths tend to share most of theirs (whole numbers or quarters in a small range
// differ in about twenty), so large sorts take digits of 11 bits and need two passes.
template <typename Key>
DrawOrder::Entry* sortByKey(DrawOrder::Entry* v, DrawOrder::Entry* tmp, std::size_t n, Key key) {
  if (n < 64) {
    std::stable_sort(v, v + n, [key](const DrawOrder::Entry& a, const DrawOrder::Entry& b) { return key(a) < key(b); });
    return v;
  }
  const std::uint64_t first = key(v[0]);
  std::uint64_t differ = 0;
  for (std::size_t i = 0; i < n; ++i) differ |= key(v[i]) ^ first;
  if (differ == 0) return v;  // one depth: already in order
  // Digits of up to 11 bits for large sorts, of up to 8 for small ones (clearing and summing
  // 2048 counts a digit would cost more than the pass it saves); within that, as few passes
  // as cover the bits from the lowest to the highest that differ, in digits of equal width.
  const int lowest = std::countr_zero(differ);
  const int span = 64 - std::countl_zero(differ) - lowest;
  constexpr int kWidest = 11;
  const int widest = n >= 2048 ? kWidest : 8;
  const int fewest = (span + widest - 1) / widest;
  const int width = (span + fewest - 1) / fewest;
  const std::uint64_t mask = (std::uint64_t{1} << width) - 1;
  constexpr int kMaxPasses = 8;
  std::array<int, kMaxPasses> shifts{};
  int passes = 0;
  // Each digit starts at the lowest differing bit not yet covered.
  for (int lo = lowest; lo < 64;) {
    shifts[passes++] = lo;
    lo += width;
    if (lo >= 64 || (differ >> lo) == 0) break;
    lo += std::countr_zero(differ >> lo);
  }
  std::array<std::array<std::uint32_t, 1 << kWidest>, kMaxPasses> counts;
  for (int p = 0; p < passes; ++p) std::fill_n(counts[p].begin(), mask + 1, 0u);
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint64_t k = key(v[i]);
    for (int p = 0; p < passes; ++p) ++counts[p][(k >> shifts[p]) & mask];
  }
  DrawOrder::Entry* src = v;
  DrawOrder::Entry* dst = tmp;
  for (int p = 0; p < passes; ++p) {
    std::uint32_t* c = counts[p].data();
    std::uint32_t at = 0;
    for (std::uint64_t d = 0; d <= mask; ++d) {
      const std::uint32_t k = c[d];
      c[d] = at;
      at += k;
    }
    const int shift = shifts[p];
    for (std::size_t i = 0; i < n; ++i) dst[c[(key(src[i]) >> shift) & mask]++] = src[i];
    std::swap(src, dst);
  }
  return src;
}
}  // namespace

void DrawOrder::grow(std::uint32_t slot) {
  const std::size_t size = std::max<std::size_t>(slot + 1, marks_.size() * 2);
  marks_.resize(size, kStale);
  placed_.resize(size);
}

void DrawOrder::forget(std::uint32_t slot) {
  if (slot >= marks_.size()) grow(slot);
  marks_[slot] = kStale;
  ++stale_;
}

void DrawOrder::clear() {
  count_ = 0;
  marks_.clear();
  placed_.clear();
  stale_ = 0;
}

// Creation ranks must fit the tie word: when the newest instance is too far from base_,
// every instance is placed again, ranked from the oldest.
void DrawOrder::rebase(const std::vector<Instance*>& source) {
  clear();
  base_ = std::uint64_t{source.front()->seq_};
}

void DrawOrder::update(const std::vector<Instance*>& source) {
  const std::size_t n = source.size();
  if (n > 0 && (std::uint64_t{source.front()->seq_} < base_ || std::uint64_t{source.back()->seq_} - base_ >= kRankLimit)) rebase(source);
  if (moved_.size() < n) moved_.resize(n);
  const std::uint32_t drawBit = which_ ? ev::DrawGui : ev::Draw;
  const std::uint32_t endBit = which_ ? ev::DrawGuiEnd : ev::DrawEnd;
  Entry* moved = moved_.data();
  std::size_t k = 0;
  // The walk writes every instance's entry to the next free place of moved_ and counts it
  // only if it moved: no branch on whether it did.
  for (std::size_t i = 0; i < n; ++i) {
    if (i + 24 < n) prefetchInstance(source[i + 24], lines::Head);
    Instance* in = source[i];
    if (in->dead_) continue;
    const std::uint32_t slot = in->slot_;
    if (slot >= marks_.size()) grow(slot);
    // NaN is placed as 0 (and -0 has 0's key).
    const double depth = in->depth;
    const std::uint64_t key = orderKey(depth == depth ? depth : 0.0);
    const bool stale = marks_[slot] & kStale;
    const bool isMoved = stale || placed_[slot] != key;
    placed_[slot] = key;
    const std::uint32_t e = in->events_;
    Entry& out = moved[k];
    out.in = in;
    out.key_ = key;
    out.tie_ = ((std::uint64_t{in->seq_} - base_) << Entry::kRankShift) | (std::uint64_t{slot} << Entry::kSlotShift) |
               ((e & drawBit) ? Entry::kDraws : 0) | ((e & endBit) ? Entry::kEnds : 0);
    k += isMoved;
    marks_[slot] = static_cast<std::uint8_t>((isMoved ? kStale : 0) | (in->active_ && in->visible ? kDrawn : 0));
  }
  if (k == 0 && stale_ == 0) return;
  stale_ = 0;
  // Keep the entries still up to date, in place (the moved ones' slots are stale now).
  std::size_t kept = 0;
  for (std::size_t r = 0; r < count_; ++r) {
    const Entry e = entries_[r];
    entries_[kept] = e;
    kept += !(marks_[e.slot()] & kStale);
  }
  if (sorted_.size() < k) sorted_.resize(k);
  const Entry* sorted = sortByKey(moved, sorted_.data(), k, [](const Entry& e) { return e.key_; });
  if (entries_.size() < kept + k) entries_.resize(kept + k);
  // Merge from the back: the kept entries are already at the front of entries_, and once
  // the moved ones are all placed, the kept ones before them are where they belong.
  Entry* out = entries_.data() + kept + k;
  std::ptrdiff_t a = static_cast<std::ptrdiff_t>(kept) - 1, b = static_cast<std::ptrdiff_t>(k) - 1;
  while (b >= 0) {
    const Entry& x = entries_[static_cast<std::size_t>(a < 0 ? 0 : a)];
    const Entry& y = sorted[b];
    // The kept entry goes last when it is later in draw order; ranks differ, so the tie
    // words decide equal depths.
    const bool keptLast = a >= 0 && (x.key_ != y.key_ ? x.key_ > y.key_ : x.tie_ > y.tie_);
    *--out = keptLast ? x : y;
    a -= keptLast;
    b -= !keptLast;
  }
  count_ = kept + k;
  for (std::size_t i = 0; i < k; ++i) marks_[sorted[i].slot()] &= static_cast<std::uint8_t>(~kStale);
}

}  // namespace fw
