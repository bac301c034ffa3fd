/*
 * Works out plan lists, remaining stock, count limits and selection moves from plain values,
 * without touching instances or globals. Remaining counts from remainingOf already have the chosen
 * count taken off, and countPlusOne and countMax build on that. CatalogueGrid keeps its own
 * selection and paging state between calls, while the binder functions take the current index or
 * ratio and return the new one.
 */
#include "game/shop/plan/plan_rules.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/log.hpp"

namespace fw::game {

// A recipe A times 3 in slot 0 and B times 1 in slot 2 give [[A, 3], 0, [B, 1]]; with every slot
// empty the list is empty.
std::vector<Value> planFromSlots(const std::vector<PlanSlot>& slots) {
  std::vector<Value> plan;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (slots[i].empty()) continue;
    // Setting a position past the end lengthens the list with 0 for the skipped slots.
    while (plan.size() < i) plan.emplace_back(0);
    plan.push_back(Value::arrayOf({Value(slots[i].recipe), Value(slots[i].count)}));
  }
  return plan;
}

// A position outside the list, or one that is not an array, gives an empty slot without a log
// line. A null isRecipe accepts any string as the id.
PlanSlot planSlotAt(const std::vector<Value>& plan, int i, bool (*isRecipe)(const std::string&)) {
  if (i < 0 || i >= static_cast<int>(plan.size())) return {};
  const Value& v = plan[static_cast<std::size_t>(i)];
  if (!v.isArray()) return {};
  const Array& a = v.arr();
  const bool named = a.size() >= 2 && a[0].isString() && (!isRecipe || isRecipe(a[0].str()));
  // The size is tested before the element is read, and the floor comparison rejects fractions such
  // as 2.5 that the cast below would cut to 2.
  const bool counted = a.size() >= 2 && a[1].isNumber() && std::floor(a[1].real()) == a[1].real() &&
                       a[1].real() >= 1 && a[1].real() <= kPlanMaxCount;
  if (!named || !counted) {
    log::debugf("optionalRecipe position {}: {} is not [recipe id, count 1..10]; the slot shows empty", i,
                v.debugString());
    return {};
  }
  return PlanSlot{a[0].str(), static_cast<int>(a[1].real())};
}

// With four usable slots of five, Right from 3 passes 4 and lands on 0, and Left from 0 wraps to 4
// and goes on to 3. From -1, Right gives 0 and Left gives 3.
int stepSlot(int from, int dir) {
  int i = from;
  // At most one full turn: every usable slot is reached before the start comes round again.
  for (int n = 0; n <= kPlanSlots; ++n) {
    i += dir > 0 ? 1 : -1;
    if (i >= kPlanSlots) i = 0;
    if (i < 0) i = kPlanSlots - 1;
    if (i < kPlanUsableSlots) return i;
  }
  return 0;
}

int usesOf(const std::vector<std::string>& uses, const std::string& id) {
  return static_cast<int>(std::count(uses.begin(), uses.end(), id));
}

// With 10 held, 3 drinks shown that use two each and 2 drinks elsewhere that use one, 10 - 6 - 2
// leaves 2.
int remainingOf(const std::string& id, int held, const RecipeUse& shown, const std::vector<RecipeUse>& others) {
  long r = held;
  r -= static_cast<long>(shown.count) * usesOf(shown.consumables, id);
  for (const RecipeUse& o : others) r -= static_cast<long>(o.count) * usesOf(o.consumables, id);
  // Bounding to half the int range leaves room for countMax to add a count without overflow.
  return static_cast<int>(std::clamp<long>(r, INT_MIN / 2, INT_MAX / 2));
}

int countPlusOne(int count, const std::vector<std::string>& consumables, const std::vector<int>& remainingPerEntry) {
  // The remaining counts already take the current count away; one more drink needs each
  // consumable's whole use again, so an ingredient used twice needs two left.
  for (std::size_t i = 0; i < consumables.size(); ++i) {
    // A consumable with no matching entry counts as none left, which blocks the increase.
    const int left = i < remainingPerEntry.size() ? remainingPerEntry[i] : 0;
    if (left < usesOf(consumables, consumables[i])) return count;
  }
  return std::min(kPlanMaxCount, count + 1);
}

int countMinusOne(int count) { return count > 0 ? count - 1 : 0; }

// The remaining counts exclude what the current count uses, so the least one is added to it: count
// 3 with 4 and 2 remaining gives 5, and a shortage of -2 lowers 3 to 1.
int countMax(int count, const std::vector<PositionCount>& positions, const std::vector<std::string>& consumables,
             const std::vector<int>& remainingPerEntry) {
  bool any = false;
  int least = 0;
  for (const PositionCount& p : positions) {
    if (!p.counted) continue;
    least = any ? std::min(least, p.remaining) : p.remaining;
    any = true;
  }
  if (any) return std::clamp(count + least, 0, kPlanMaxCount);
  // No bottom ingredient to go by: step up as far as +1 would, each step using one more
  // drink's worth of every consumable.
  std::vector<int> left = remainingPerEntry;
  int c = std::clamp(count, 0, kPlanMaxCount);
  // For an ingredient listed twice with 5 left and count 0, each step takes 2 from both entries:
  // 5, 3, 1, so it stops at 2 drinks. An unchanged result from countPlusOne means a consumable ran
  // short.
  while (c < kPlanMaxCount) {
    const int next = countPlusOne(c, consumables, left);
    if (next == c) break;
    for (std::size_t i = 0; i < consumables.size() && i < left.size(); ++i) left[i] -= usesOf(consumables, consumables[i]);
    c = next;
  }
  return c;
}

// --- the catalogue grid -----------------------------------------------------------------------

int CatalogueGrid::indexAt(int i, int j) const {
  // With buttonOffset 1, cell (2, 0) is list index (0 + 1) * 3 + 2 = 5; cells past the end of the
  // list give -1.
  if (i < 0 || i >= kColumns || j < 0 || j >= kRows) return -1;
  const int k = (j + buttonOffset) * kColumns + i;
  return k < size ? k : -1;
}

int CatalogueGrid::lastColumn(int j) const {
  for (int i = kColumns - 1; i > 0; --i)
    if (filled(i, j)) return i;
  return 0;
}

bool CatalogueGrid::nextRow() {
  // The selection moves inside the visible rows first and the list pages only at their edge. With
  // 10 recipes there are 4 rows: from the third visible row the offset becomes 1 and selected_y
  // stays 2, and the next call wraps both to 0.
  if (selected_y + 1 > kRows - 1 || selected_y + 1 > gridHeight() - 1) {
    if (buttonOffset + 1 <= lastOffset()) {
      ++buttonOffset;
    } else {
      buttonOffset = 0;
      selected_y = 0;
    }
    return true;
  }
  ++selected_y;
  return false;
}

bool CatalogueGrid::previousRow() {
  if (selected_y - 1 < 0) {
    if (buttonOffset - 1 >= 0) {
      --buttonOffset;
    } else {
      buttonOffset = lastOffset();
      selected_y = std::min(kRows - 1, gridHeight() - 1);
    }
    return true;
  }
  --selected_y;
  return false;
}

bool CatalogueGrid::down() {
  if (size <= 0) return false;
  // The last row may be partly filled, so the column then moves left to a filled cell: with 10
  // recipes, going down from column 2 into the last row ends in column 0.
  const bool paged = nextRow();
  while (selected_x > 0 && !filled(selected_x, selected_y)) --selected_x;
  return paged;
}

bool CatalogueGrid::up() {
  if (size <= 0) return false;
  const bool paged = previousRow();
  while (selected_x > 0 && !filled(selected_x, selected_y)) --selected_x;
  return paged;
}

bool CatalogueGrid::right() {
  if (size <= 0) return false;
  if (selected_x + 1 > kColumns - 1 || !filled(selected_x + 1, selected_y)) {
    const bool paged = nextRow();
    selected_x = 0;
    return paged;
  }
  ++selected_x;
  return false;
}

bool CatalogueGrid::left() {
  if (size <= 0) return false;
  if (selected_x - 1 < 0) {
    const bool paged = previousRow();
    // Has to follow previousRow, because the rightmost filled column depends on the row and offset
    // just reached.
    selected_x = lastColumn(selected_y);
    return paged;
  }
  --selected_x;
  return false;
}

// For k = 9 of 10 with offset 0, row 3 lies below the view, so the offset becomes 1 and the
// selection (0, 2). An index outside the list changes nothing.
bool CatalogueGrid::showIndex(int k) {
  if (k < 0 || k >= size) return false;
  const int row = k / kColumns;
  const int before = buttonOffset;
  if (row < buttonOffset) buttonOffset = row;
  if (row > buttonOffset + kRows - 1) buttonOffset = std::min(row, row - (kRows - 1));
  buttonOffset = std::clamp(buttonOffset, 0, lastOffset());
  selected_x = k % kColumns;
  selected_y = row - buttonOffset;
  return buttonOffset != before;
}


// Ten cards at three a row fill 4 rows, 4 * 160 + 8 = 648; seven fill 3, exactly 488. An empty
// list counts as one row.
double BinderLayout::contentHeight(int n) const {
  const int rows = n <= 0 ? 1 : (n - 1) / perRow + 1;
  return std::max(kFrameHeight, rows * pitch + 8);
}

// With 8 cards at three a row, Down from 4 gives 7, Down from 6 overshoots to 0, and Up from 1
// goes to 7. If the landing card is not passable, the search goes on card by card in the same
// direction, so Down from 1 past a blocked 4 stops on 5.
int binderMove(int from, BinderMove move, const std::vector<bool>& passable, int perRow) {
  const int n = static_cast<int>(passable.size());
  if (n == 0) return -1;
  const int last = n - 1;
  int i = from;
  int dir = 1;
  switch (move) {
    case BinderMove::Down:
      i = from < 0 ? 0 : from + perRow;
      if (i > last) i = 0;
      break;
    case BinderMove::Up:
      dir = -1;
      i = from < 0 ? last : from - perRow;
      if (i < 0) i = last;
      break;
    case BinderMove::Right:
      i = from + 1;
      if (i > last) i = 0;
      break;
    case BinderMove::Left:
      dir = -1;
      i = from - 1;
      if (i < 0) i = last;
      break;
  }
  // At most one turn round the list, so a list with nothing passable cannot loop.
  for (int k = 0; k < n && !passable[static_cast<std::size_t>(i)]; ++k) i = (i + dir + n) % n;
  return i;
}

double binderRatioShowing(double ratio, int row, double pitch, double frameHeight, double contentHeight) {
  const double travel = contentHeight - frameHeight;
  if (travel <= 0) return 0;
  // lo is the least ratio that shows the row's bottom edge and hi the greatest that still shows
  // its top. With content 648, frame 488 and pitch 160, row 3 gives lo = (640 - 488) / 160 = 0.95,
  // so a ratio of 0 moves to 0.95; a ratio already between the two stays.
  const double lo = ((row + 1) * pitch - frameHeight) / travel;
  const double hi = row * pitch / travel;
  // A row taller than the frame shows its top.
  return std::clamp(lo > hi ? hi : std::clamp(ratio, lo, hi), 0.0, 1.0);
}

}  // namespace fw::game
