/*
 * Files edges in a uniform grid so that box queries touch few of them. build() merges runs through
 * mergeCollinear(), sizes the grid and puts the edge numbers of all cells in one flat array, with
 * cellStart_ marking where each cell's range begins. query() walks the cells under a box and marks
 * edges in seen_. It changes that shared state although it is const, so two queries must not run
 * at once on one index.
 */
#include "engine/lights/edge_index.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace fw::lights {

std::vector<Segment> mergeCollinear(std::vector<Segment> edges) {
  // Axis-aligned runs keyed by (vertical?, line coordinate, direction); each run kept as
  // (from, to) along its axis with from < to.
  struct Run {
    double from, to;
  };
  // Coordinates are compared exactly, so edges merge only on precisely the same line, and opposite
  // directions stay in separate lists.
  std::map<std::tuple<bool, double, int>, std::vector<Run>> runs;
  std::vector<Segment> out;
  for (const Segment& s : edges) {
    if (s.a == s.b) continue;
    if (s.a.y == s.b.y) {
      const int dir = s.b.x > s.a.x ? 1 : -1;
      runs[{false, s.a.y, dir}].push_back({std::min(s.a.x, s.b.x), std::max(s.a.x, s.b.x)});
    } else if (s.a.x == s.b.x) {
      const int dir = s.b.y > s.a.y ? 1 : -1;
      runs[{true, s.a.x, dir}].push_back({std::min(s.a.y, s.b.y), std::max(s.a.y, s.b.y)});
    } else {
      out.push_back(s);
    }
  }
  for (auto& [key, list] : runs) {
    const auto [vertical, line, dir] = key;
    std::sort(list.begin(), list.end(), [](const Run& a, const Run& b) { return a.from < b.from; });
    std::size_t i = 0;
    while (i < list.size()) {
      // With runs sorted by start one sweep is enough: (0,32), (32,64), (80,96) become (0,64) and
      // (80,96). The max keeps a long run whole when a shorter one lies inside it.
      Run cur = list[i++];
      while (i < list.size() && list[i].from <= cur.to) cur.to = std::max(cur.to, list[i++].to);
      // Runs are stored low to high, so dir -1 swaps the ends to restore the edge's direction.
      const double a = dir > 0 ? cur.from : cur.to, b = dir > 0 ? cur.to : cur.from;
      out.push_back(vertical ? Segment{{line, a}, {line, b}} : Segment{{a, line}, {b, line}});
    }
  }
  return out;
}

void EdgeIndex::build(std::vector<Segment> edges) {
  edges_ = mergeCollinear(std::move(edges));
  seen_.assign(edges_.size(), 0);
  stamp_ = 0;
  cellStart_.clear();
  cellEdges_.clear();
  cols_ = rows_ = 0;
  if (edges_.empty()) return;
  Box all = boxOf(edges_[0]);
  for (const Segment& s : edges_) {
    const Box b = boxOf(s);
    all = {std::min(all.x0, b.x0), std::min(all.y0, b.y0), std::max(all.x1, b.x1), std::max(all.y1, b.y1)};
  }
  // At most 1024 cells a side: a huge world gets coarser cells rather than a huge grid.
  const double span = std::max(all.x1 - all.x0, all.y1 - all.y0);
  // A span of 65536 at cell size 32 would need 2048 cells, so the cell grows to 64.
  if (span / cell_ > 1024) cell_ = span / 1024;
  ox_ = all.x0;
  oy_ = all.y0;
  // The extra column holds the far border: with a width of 64 and cells of 32, x1 falls in column
  // 2, the third.
  cols_ = static_cast<int>((all.x1 - all.x0) / cell_) + 1;
  rows_ = static_cast<int>((all.y1 - all.y0) / cell_) + 1;
  const std::size_t cells = static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_);
  // Two passes (count, then fill) so each cell's edges sit together in one array.
  std::vector<std::uint32_t> counts(cells + 1, 0);
  auto cellsOf = [&](const Segment& s, auto&& fn) {
    const Box b = boxOf(s);
    const int cx0 = static_cast<int>((b.x0 - ox_) / cell_), cx1 = static_cast<int>((b.x1 - ox_) / cell_);
    const int cy0 = static_cast<int>((b.y0 - oy_) / cell_), cy1 = static_cast<int>((b.y1 - oy_) / cell_);
    for (int cy = cy0; cy <= cy1; ++cy)
      for (int cx = cx0; cx <= cx1; ++cx) fn(static_cast<std::size_t>(cy) * static_cast<std::size_t>(cols_) + cx);
  };
  for (const Segment& s : edges_) cellsOf(s, [&](std::size_t c) { ++counts[c + 1]; });
  // Counts 2, 0, 3 were stored one place up as 0, 2, 0, 3 and sum to the starts 0, 2, 2, 5, the
  // last being the total.
  for (std::size_t c = 0; c < cells; ++c) counts[c + 1] += counts[c];
  cellStart_ = counts;
  cellEdges_.resize(counts[cells]);
  std::vector<std::uint32_t> fill(counts.begin(), counts.end() - 1);
  for (std::uint32_t e = 0; e < edges_.size(); ++e)
    cellsOf(edges_[e], [&](std::size_t c) { cellEdges_[fill[c]++] = e; });
}

void EdgeIndex::query(const Box& box, std::vector<Segment>& out) const {
  if (edges_.empty()) return;
  if (++stamp_ == 0) {  // wrapped: forget every old stamp
    std::fill(seen_.begin(), seen_.end(), 0);
    stamp_ = 1;
  }
  // floor matters left of the grid: a box ending 10 pixels before ox_ gives -0.31, which floors to
  // -1 and leaves the loop empty, where a plain cast would give column 0.
  const int cx0 = std::max(0, static_cast<int>(std::floor((box.x0 - ox_) / cell_)));
  const int cy0 = std::max(0, static_cast<int>(std::floor((box.y0 - oy_) / cell_)));
  const int cx1 = std::min(cols_ - 1, static_cast<int>(std::floor((box.x1 - ox_) / cell_)));
  const int cy1 = std::min(rows_ - 1, static_cast<int>(std::floor((box.y1 - oy_) / cell_)));
  for (int cy = cy0; cy <= cy1; ++cy)
    for (int cx = cx0; cx <= cx1; ++cx) {
      const std::size_t c = static_cast<std::size_t>(cy) * static_cast<std::size_t>(cols_) + cx;
      for (std::uint32_t i = cellStart_[c]; i < cellStart_[c + 1]; ++i) {
        const std::uint32_t e = cellEdges_[i];
        if (seen_[e] == stamp_) continue;
        // Marked before the box test, so an edge filed in several cells is tested once whether it
        // passes or not.
        seen_[e] = stamp_;
        if (box.overlaps(boxOf(edges_[e]))) out.push_back(edges_[e]);
      }
    }
}

}  // namespace fw::lights
