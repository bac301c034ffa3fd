/*
 * Finds walking paths over a blocked-cell grid with an A* search. label first numbers the
 * connected parts of the grid, and connected compares two cells' numbers, so plan can refuse an
 * unreachable target without searching. The labels last until the grid's version or size changes,
 * while the search arrays are reused from plan to plan and told apart by a stamp. plan returns the
 * real start and goal points with cell centres between them.
 */
#include "game/dungeon/enemies/base/enemy_paths.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fw::game {

namespace {

struct Step {
  int dc, dr;
};
constexpr Step kSteps[8] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}, {-1, 1}, {-1, -1}, {1, -1}};

// The cost on an empty grid: as many corner steps as fit, then straight ones. For 5 columns and 2
// rows of 16 px cells that is 2 x 22.63 + 3 x 16 = 93.25. It never exceeds the real cost, so the
// first time the goal is taken from the heap its path is a shortest one.
double estimate(int dc, int dr, double cw, double ch, double diagCost) {
  const double a = std::abs(dc), b = std::abs(dr);
  const double m = std::min(a, b);
  return m * diagCost + (a - m) * cw + (b - m) * ch;
}

}  // namespace

// One planner is shared so that its labels and buffers are too. Two plans must not run at the same
// time, as they would overwrite each other's search data.
EnemyPathPlanner& enemyPathPlanner() {
  static EnemyPathPlanner planner;
  return planner;
}

void EnemyPathPlanner::refresh(const PathGrid& grid) {
  // Cells are not compared, so a changed cell is noticed only through version().
  if (version_ != grid.version() || w_ != grid.columns() || h_ != grid.rows()) label(grid);
}

void EnemyPathPlanner::label(const PathGrid& grid) {
  version_ = grid.version();
  w_ = grid.columns();
  h_ = grid.rows();
  const std::size_t n = static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_);
  blocked_.resize(n);
  part_.resize(n);
  for (int r = 0; r < h_; ++r)
    for (int c = 0; c < w_; ++c) blocked_[static_cast<std::size_t>(r * w_ + c)] = grid.isBlocked({c, r}) ? 1 : 0;
  // Corner steps need both side cells free, so the parts under corner steps are the parts
  // of the four side steps. One pass joins each free cell to its free left and upper
  // neighbours (union-find over provisional labels), a second gives every cell its root.
  std::vector<int>& root = queue_;
  root.clear();
  auto find = [&](int a) {
    // Each round also points a at its grandparent, which shortens the chain for later look-ups.
    while (root[static_cast<std::size_t>(a)] != a) {
      root[static_cast<std::size_t>(a)] = root[static_cast<std::size_t>(root[static_cast<std::size_t>(a)])];
      a = root[static_cast<std::size_t>(a)];
    }
    return a;
  };
  for (int r = 0; r < h_; ++r) {
    const std::size_t row = static_cast<std::size_t>(r * w_);
    for (int c = 0; c < w_; ++c) {
      const std::size_t i = row + static_cast<std::size_t>(c);
      if (blocked_[i]) {
        part_[i] = -1;
        continue;
      }
      const int left = c > 0 ? part_[i - 1] : -1;
      const int up = r > 0 ? part_[i - static_cast<std::size_t>(w_)] : -1;
      if (left < 0 && up < 0) {
        part_[i] = static_cast<int>(root.size());
        root.push_back(part_[i]);
      } else if (left < 0 || up < 0) {
        part_[i] = left < 0 ? up : left;
      } else {
        // Two parts meet here, as when the arms of a U labelled 0 and 1 join at the bottom:
        // root[1] becomes 0. The larger label always points to the smaller, so chains only go down
        // and find ends.
        const int a = find(left), b = find(up);
        part_[i] = std::min(a, b);
        root[static_cast<std::size_t>(std::max(a, b))] = std::min(a, b);
      }
    }
  }
  for (std::size_t i = 0; i < n; ++i)
    if (part_[i] >= 0) part_[i] = find(part_[i]);
  // The search scratch keeps its contents: the stamps tell stale cells apart.
  if (stamp_.size() != n) {
    // Stamp 0 means never visited, since plan raises search_ to at least 1 before using it.
    stamp_.assign(n, 0);
    cost_.assign(n, 0);
    parent_.assign(n, -1);
    done_.assign(n, 0);
    search_ = 0;
  }
}

bool EnemyPathPlanner::connected(const PathGrid& grid, double x1, double y1, double x2, double y2) {
  const std::optional<GridCell> a = grid.cellAt(x1, y1), b = grid.cellAt(x2, y2);
  if (!a || !b) return false;
  refresh(grid);
  const int pa = part_[static_cast<std::size_t>(a->row * w_ + a->column)];
  const int pb = part_[static_cast<std::size_t>(b->row * w_ + b->column)];
  // Blocked cells share the label -1, so equality alone would join two of them.
  return pa >= 0 && pa == pb;
}

std::optional<Path> EnemyPathPlanner::plan(const PathGrid& grid, double x1, double y1, double x2, double y2) {
  // Also guarantees that both cells exist, which the dereferences below rely on, and that the
  // labels fit this grid.
  if (!connected(grid, x1, y1, x2, y2)) return std::nullopt;
  const GridCell start = *grid.cellAt(x1, y1), goal = *grid.cellAt(x2, y2);
  const double cw = grid.cellWidth(), ch = grid.cellHeight(), diagCost = std::hypot(cw, ch);
  const int startIdx = start.row * w_ + start.column, goalIdx = goal.row * w_ + goal.column;

  if (++search_ == 0) {  // the stamps wrapped: start them over
    std::fill(stamp_.begin(), stamp_.end(), 0u);
    search_ = 1;
  }
  auto touch = [&](int i) {
    const std::size_t k = static_cast<std::size_t>(i);
    // Resets a cell the first time a search meets it, which saves clearing the whole grid per
    // plan. It must run before the cell's cost, parent or done flag is read.
    if (stamp_[k] != search_) {
      stamp_[k] = search_;
      cost_[k] = std::numeric_limits<double>::infinity();
      parent_[k] = -1;
      done_[k] = 0;
    }
  };
  // Lowest f first; among equal f the one nearer the goal, then the older entry.
  auto later = [](const Open& a, const Open& b) {
    // True means a comes out after b, because the standard heap keeps its greatest element in
    // front.
    if (a.f != b.f) return a.f > b.f;
    if (a.h != b.h) return a.h > b.h;
    return a.order > b.order;
  };
  heap_.clear();
  unsigned order = 0;
  touch(startIdx);
  cost_[static_cast<std::size_t>(startIdx)] = 0;
  const double h0 = estimate(goal.column - start.column, goal.row - start.row, cw, ch, diagCost);
  heap_.push_back({h0, h0, order++, startIdx});
  bool reached = false;
  while (!heap_.empty()) {
    std::pop_heap(heap_.begin(), heap_.end(), later);
    const Open cur = heap_.back();
    heap_.pop_back();
    const std::size_t ci = static_cast<std::size_t>(cur.cell);
    // A cell is pushed again whenever a cheaper way to it is found; the dearer entries surface
    // later and are dropped here.
    if (done_[ci]) continue;
    done_[ci] = 1;
    ++expanded_;
    // Tested when taken out, not when pushed, because a cheaper way to the goal may turn up in
    // between.
    if (cur.cell == goalIdx) {
      reached = true;
      break;
    }
    const int c = cur.cell % w_, r = cur.cell / w_;
    for (int s = 0; s < 8; ++s) {
      const int nc = c + kSteps[s].dc, nr = r + kSteps[s].dr;
      if (nc < 0 || nr < 0 || nc >= w_ || nr >= h_) continue;
      const int ni = nr * w_ + nc;
      if (blocked_[static_cast<std::size_t>(ni)]) continue;
      const bool corner = kSteps[s].dc != 0 && kSteps[s].dr != 0;
      // From column 4, row 4 to column 5, row 5 both (5, 4) and (4, 5) must be free, so paths do
      // not cut wall corners. label's parts depend on this rule.
      if (corner && (blocked_[static_cast<std::size_t>(r * w_ + nc)] || blocked_[static_cast<std::size_t>(nr * w_ + c)]))
        continue;
      touch(ni);
      const std::size_t nk = static_cast<std::size_t>(ni);
      if (done_[nk]) continue;
      const double g = cost_[ci] + (corner ? diagCost : (kSteps[s].dc != 0 ? cw : ch));
      if (g >= cost_[nk]) continue;
      cost_[nk] = g;
      parent_[nk] = cur.cell;
      const double hn = estimate(goal.column - nc, goal.row - nr, cw, ch, diagCost);
      heap_.push_back({g + hn, hn, order++, ni});
      std::push_heap(heap_.begin(), heap_.end(), later);
    }
  }
  if (!reached) return std::nullopt;
  std::vector<PathPoint> points;
  int cells = 0;
  for (int i = goalIdx; i != -1; i = parent_[static_cast<std::size_t>(i)]) ++cells;
  // One slot more than cells, because a start and goal in the same cell still need two points.
  // Filled from the back, four cells use 4 of 5 slots and the erase below removes the unused front
  // one.
  points.resize(static_cast<std::size_t>(std::max(cells, 1) + 1));
  // Start point, the centres of the cells between, the goal point.
  std::size_t at = points.size() - 1;
  points[at] = {x2, y2};
  for (int i = parent_[static_cast<std::size_t>(goalIdx)]; i != -1 && i != startIdx; i = parent_[static_cast<std::size_t>(i)])
    points[--at] = {grid.centreX(i % w_), grid.centreY(i / w_)};
  points[--at] = {x1, y1};
  points.erase(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(at));
  return Path(std::move(points));
}

}  // namespace fw::game
