/*
 * Keeps a grid of cells per object and answers which instances' outer boxes meet a given box. The
 * observer calls (added, boxChanged, removed) do little more than put a slot on its object's
 * changed list; sync later works out the boxes and files them, for the objects a query asks about.
 * gather then reads the cells, drops duplicates and sorts by serial. A query must therefore call
 * sync before gather. Entries remember the cells they were filed in, and every removal from a grid
 * relies on that record.
 */
#include "engine/collision/broad_phase.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <typeinfo>

#include "engine/collision/instance_query.hpp"
#include "engine/collision/instance_shape.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/object.hpp"
#include "engine/runtime/runtime.hpp"

namespace fw::collision {
namespace {

// Rooms wider or taller than this many cells share the edge cells beyond it.
constexpr int kMaxCellsPerSide = 1024;

bool finite(const Box& b) {
  return std::isfinite(b.left) && std::isfinite(b.top) && std::isfinite(b.right) && std::isfinite(b.bottom);
}

// The cell of a finite room coordinate, clamped into [0, n - 1]. Clamping keeps the cells
// in order, so two boxes that meet always share a cell.
int cellOf(double v, int n) {
  // The cell side is a power of two, so the product is the exact quotient.
  static_assert(BroadPhase::kCellSize == 32);
  // Coordinate 100 gives 3.125 and so cell 3; -5 gives cell 0, and anything past the last cell
  // lands in the last.
  const double c = v * (1 / BroadPhase::kCellSize);
  if (c <= 0) return 0;
  if (c >= n - 1) return n - 1;
  return static_cast<int>(c);  // c > 0: truncation is the floor
}

// A width of 650 pixels gives 20.3 and so 21 cells. Zero or negative sizes still give one cell, so
// a grid is never without cells.
int cellsAcross(int pixels) {
  const int n = static_cast<int>(std::ceil(std::max(pixels, 0) / BroadPhase::kCellSize));
  return std::clamp(n, 1, kMaxCellsPerSide);
}

// Order is not kept: the last element fills the gap, which saves shifting the rest.
void erase(std::vector<std::uint32_t>& list, std::uint32_t slot) {
  auto it = std::find(list.begin(), list.end(), slot);
  if (it == list.end()) return;
  *it = list.back();
  list.pop_back();
}

}  // namespace

// ---- the index ----------------------------------------------------------------------------

BroadPhase& BroadPhase::of(Runtime& rt) {
  InstanceObserver* o = rt.observer();
  // The exact type is tested, which is what makes the static_cast below valid. Any other observer
  // is replaced.
  if (o == nullptr || typeid(*o) != typeid(BroadPhase)) {
    rt.setObserver(std::make_unique<BroadPhase>(rt));
    o = rt.observer();
  }
  return static_cast<BroadPhase&>(*o);
}

// The inside slots fill first, so `more` holds slots for a cell only while its five inside places
// are full. remove() keeps that rule, and each() depends on it. count covers both parts: the sixth
// slot goes to more[cell] and count becomes 6.
void BroadPhase::Grid::add(std::size_t cell, std::uint32_t slot) {
  Cell& c = cells[cell];
  if (c.count < Cell::kInside) {
    c.slots[c.count] = slot;
  } else {
    if (more.empty()) more.resize(cells.size());
    more[cell].push_back(slot);
  }
  ++c.count;
}

void BroadPhase::Grid::remove(std::size_t cell, std::uint32_t slot) {
  Cell& c = cells[cell];
  // The last slot of the cell takes the place of the one removed.
  std::uint32_t last;
  std::vector<std::uint32_t>* rest = nullptr;
  // The filler comes from the overflow list while there is one, so the inside places stay full.
  // Removing 2 from inside {1,2,3,4,5} with overflow {6} leaves {1,6,3,4,5}, an empty overflow
  // list and count 5.
  if (c.count > Cell::kInside) {
    rest = &more[cell];
    last = rest->back();
  } else if (c.count > 0) {
    last = c.slots[c.count - 1];
  } else {
    return;
  }
  bool found = false;
  for (std::uint32_t i = 0; i < c.count && i < Cell::kInside; ++i)
    if (c.slots[i] == slot) {
      c.slots[i] = last;
      found = true;
      break;
    }
  if (!found && rest) {
    auto it = std::find(rest->begin(), rest->end(), slot);
    if (it == rest->end()) return;
    *it = last;
    found = true;
  }
  // A slot that is not in the cell leaves count and both lists as they were.
  if (!found) return;
  --c.count;
  if (rest) {
    rest->pop_back();
  }
}

BroadPhase::BroadPhase(Runtime& rt) : rt_(rt) { resize(); }

// Answers false for a box with an infinite or NaN side and leaves the outputs untouched, so
// callers must not use them then.
inline bool BroadPhase::cellRange(const Box& b, int& cx0, int& cy0, int& cx1, int& cy1) const {
  if (!finite(b)) return false;
  cx0 = cellOf(b.left, cols_);
  cx1 = cellOf(b.right, cols_);
  cy0 = cellOf(b.top, rows_);
  cy1 = cellOf(b.bottom, rows_);
  return true;
}

// May grow grids_, which invalidates references to other grids. Making a grid also raises
// gridsMade_, which tells gridsOf that its lists are out of date.
inline BroadPhase::Grid& BroadPhase::gridFor(int object) {
  const auto k = static_cast<std::size_t>(object);
  if (k < grids_.size() && !grids_[k].cells.empty()) return grids_[k];
  if (k >= grids_.size()) grids_.resize(k + 1);
  Grid& g = grids_[k];
  if (g.cells.empty()) {  // cols_ x rows_ is never 0
    g.cells.assign(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_), {});
    ++gridsMade_;
  }
  return g;
}

const std::vector<int>& BroadPhase::gridsOf(int object) {
  static const std::vector<int> kNone;
  const std::size_t n = objects().size();
  // A new grid or a newly registered object can change any list, so all are forgotten and each is
  // rebuilt when next asked for. The extra last place, at index n, serves kEveryObject.
  if (gridsMade_ != targetsBuiltFor_ || n != objectCount_) {
    targets_.assign(n + 1, {});
    targetBuilt_.assign(n + 1, 0);
    targetsBuiltFor_ = gridsMade_;
    objectCount_ = n;
  }
  if (object != kEveryObject && (object < 0 || static_cast<std::size_t>(object) >= n)) return kNone;
  const std::size_t k = object == kEveryObject ? n : static_cast<std::size_t>(object);
  if (!targetBuilt_[k]) {
    targetBuilt_[k] = 1;
    // Walking the indexes upwards leaves each list sorted, which the binary search in gather
    // needs.
    for (std::size_t i = 0; i < grids_.size() && i < n; ++i)
      if (!grids_[i].cells.empty() && (object == kEveryObject || objects().isA(static_cast<int>(i), object)))
        targets_[k].push_back(static_cast<int>(i));
  }
  return targets_[k];
}

// ---- visiting -------------------------------------------------------------------------------

void BroadPhase::gather(const Box& reach, const std::vector<int>& objs, std::uint64_t after, std::uint64_t last,
                        std::vector<Candidate>& out) {
  out.clear();
  if (reach.empty() || objs.empty()) return;
  // Each gathering has its own number, so an entry met in several cells is recognised without
  // clearing marks first. After a wrap an old mark could equal a new number, hence the reset; 0
  // stays reserved for never met.
  if (++gathering_ == 0) {  // the marks wrapped: forget them all
    for (Entry& e : entries_) e.mark = 0;
    gathering_ = 1;
  }
  const std::uint32_t mark = gathering_;
  auto consider = [&](std::uint32_t slot) {
    Entry& e = entries_[slot];
    if (e.mark == mark) return;  // met already in another cell
    e.mark = mark;
    // Serials up to `after` were handled by an earlier round of the same visit, and those above
    // `last` were created after it began.
    if (e.serial <= after || e.serial > last || !boxesOverlap(e.outer, reach)) return;
    out.push_back({e.serial, slot});
  };
  int cx0, cy0, cx1, cy1;
  const bool inCells = cellRange(reach, cx0, cy0, cx1, cy1);
  const std::size_t cellCount =
      inCells ? static_cast<std::size_t>(cx1 - cx0 + 1) * static_cast<std::size_t>(cy1 - cy0 + 1) : 0;
  // Compares cells to read with slots to scan: a reach over 3 x 2 cells for 4 objects reads 24
  // cells, so it goes by cells only when there are at least 24 entries. A reach without a cell
  // range takes the scan.
  if (inCells && cellCount * objs.size() <= entries_.size()) {
    for (int obj : objs) {
      const Grid& g = grids_[static_cast<std::size_t>(obj)];
      for (int cy = cy0; cy <= cy1; ++cy)
        for (int cx = cx0; cx <= cx1; ++cx)
          g.each(static_cast<std::size_t>(cy * cols_ + cx), consider);
      for (std::uint32_t slot : g.big) consider(slot);
    }
  } else {
    // A reach over more cells than there are instances: every filed instance is cheaper.
    for (std::uint32_t slot = 0; slot < entries_.size(); ++slot) {
      const Entry& e = entries_[slot];
      if (e.filed && std::binary_search(objs.begin(), objs.end(), e.object)) consider(slot);
    }
  }
  // Cells hold slots in no useful order, since removals swap them about; sorting restores creation
  // order.
  std::sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) { return a.serial < b.serial; });
}

// ---- keeping boxes current ------------------------------------------------------------------

void BroadPhase::added(Instance& in) {
  const std::uint32_t slot = in.id().slot();
  if (slot >= entries_.size()) entries_.resize(static_cast<std::size_t>(slot) + 1);
  // Must come before the entry is reset, as it needs the old object and cell range.
  unfile(slot);  // a slot is only reused after removed(); this keeps the grids right regardless
  Entry& e = entries_[slot];
  e = Entry{};
  e.in = &in;
  // Serials start at 1, so `after` = 0 in a visit excludes nobody.
  e.serial = nextSerial_++;
  e.object = in.object_index();
  queue(slot);
  // visit compares this counter before and after each call to its visitor and gathers again when
  // it has moved.
  ++changes_;
}

void BroadPhase::boxChanged(Instance& in) {
  const std::uint32_t slot = in.id().slot();
  if (slot >= entries_.size() || entries_[slot].in != &in) return;
  queue(slot);
  ++changes_;
}

void BroadPhase::removed(Instance& in) {
  const std::uint32_t slot = in.id().slot();
  if (slot >= entries_.size() || entries_[slot].in != &in) return;
  unfile(slot);
  // The slot may still stand on a changed list; with queued now false, sync skips it there.
  // changes_ is not raised, because visit checks each candidate's entry and serial itself.
  entries_[slot] = Entry{};
}

void BroadPhase::queue(std::uint32_t slot) {
  Entry& e = entries_[slot];
  if (e.queued) return;
  e.queued = true;
  // Making the grid here, even before any box is filed, is what lets gridsOf list the object so
  // that sync reaches this slot.
  gridFor(e.object).changed.push_back(slot);
}

const std::vector<int>& BroadPhase::sync(int object) {
  // Must come first: resize discards the grids and changes the cell counts that the steps below
  // use.
  if (rt_.room_width() != roomW_ || rt_.room_height() != roomH_ || assets().spriteVersion() != spriteVersion_)
    resize();
  const std::vector<int>& objs = gridsOf(object);
  for (int obj : objs) {
    std::vector<std::uint32_t>& changed = grids_[static_cast<std::size_t>(obj)].changed;
    for (std::uint32_t slot : changed) {
      Entry& e = entries_[slot];
      if (!e.queued) continue;  // listed twice, or its instance went and the slot is empty
      e.queued = false;
      // Filing cannot move the list being walked: the grid of a queued entry already exists, so
      // gridFor does not grow grids_.
      if (e.in) file(slot);
    }
    changed.clear();
  }
  return objs;
}

void BroadPhase::resize() {
  roomW_ = rt_.room_width();
  roomH_ = rt_.room_height();
  spriteVersion_ = assets().spriteVersion();
  // Set before anything is queued, since queue makes grids of this size.
  cols_ = cellsAcross(roomW_);
  rows_ = cellsAcross(roomH_);
  grids_.clear();  // made again at the new size as every instance is queued again
  // Raised even when no instance remains, because the lists in targets_ still name grids that are
  // gone.
  ++gridsMade_;
  for (std::uint32_t slot = 0; slot < entries_.size(); ++slot) {
    Entry& e = entries_[slot];
    // These flags describe places in the discarded grids. Left set, queued would make queue() skip
    // the entry, and filed would send unfile to cells that no longer hold it.
    e.queued = e.filed = e.big = false;
    e.extentKnown = false;  // the sprite table may have changed
    if (e.in) queue(slot);
  }
}

void BroadPhase::file(std::uint32_t slot) {
  Entry& e = entries_[slot];
  const Instance& in = *e.in;
  const int sprite = in.mask_index == -1 ? in.sprite_index : in.mask_index;
  const double xs = in.image_xscale, ys = in.image_yscale;
  const bool turned = !(in.image_angle == 0);
  // The extent is reused while its inputs hold. Only whether the instance is turned counts, so
  // going from 30 to 60 degrees keeps it. A NaN scale equals nothing and forces a new extent each
  // time.
  if (!e.extentKnown || sprite != e.extentSprite || !(xs == e.extentXs) || !(ys == e.extentYs) ||
      turned != e.extentTurned) {
    e.extent = outerExtent(in);
    e.extentKnown = true;
    e.extentSprite = sprite;
    e.extentXs = xs;
    e.extentYs = ys;
    e.extentTurned = turned;
  }
  // Without an extent there is nothing to meet, so the instance stays in the index but in no grid
  // until a later change.
  if (!e.extent) {
    unfile(slot);
    return;
  }
  const std::optional<Box> outer = outerBoxAt(*e.extent, in.x, in.y);
  int cx0 = 0, cy0 = 0, cx1 = -1, cy1 = -1;
  // 8 x 8 cells is exactly the limit of 64 and stays in cells; 9 x 8 makes 72 and goes on the big
  // list, as does a box that is not finite.
  bool big = !cellRange(*outer, cx0, cy0, cx1, cy1) || (cx1 - cx0 + 1) * (cy1 - cy0 + 1) > kMaxCellsPerBox;
  // Most moves stay within the same cells: only the box changes.
  if (e.filed && e.big == big && (big || (cx0 == e.cx0 && cy0 == e.cy0 && cx1 == e.cx1 && cy1 == e.cy1))) {
    e.outer = *outer;
    return;
  }
  // Has to run before the new range is stored, while the entry still names its old cells.
  unfile(slot);
  Grid& g = gridFor(e.object);
  e.outer = *outer;
  e.filed = true;
  e.big = big;
  if (big) {
    g.big.push_back(slot);
    return;
  }
  e.cx0 = cx0;
  e.cy0 = cy0;
  e.cx1 = cx1;
  e.cy1 = cy1;
  for (int cy = cy0; cy <= cy1; ++cy)
    for (int cx = cx0; cx <= cx1; ++cx) g.add(static_cast<std::size_t>(cy * cols_ + cx), slot);
}

// Works from the stored range and not from the instance's position, which may have changed since
// filing. Calling it for an entry that is not filed does nothing.
void BroadPhase::unfile(std::uint32_t slot) {
  Entry& e = entries_[slot];
  if (!e.filed) return;
  e.filed = false;
  Grid& g = grids_[static_cast<std::size_t>(e.object)];
  if (e.big) {
    erase(g.big, slot);
    e.big = false;
    return;
  }
  for (int cy = e.cy0; cy <= e.cy1; ++cy)
    for (int cx = e.cx0; cx <= e.cx1; ++cx) g.remove(static_cast<std::size_t>(cy * cols_ + cx), slot);
}

}  // namespace fw::collision
