#pragma once
// The arithmetic of the day's recipe plan, apart from the screens that show it, so each
// rule can be checked on its own:
//
//   plan list      shopGlobal.optionalRecipe: position i is panel slot i; a planned slot is
//                  [recipe id, count 1..10], an empty slot before the last planned one is 0,
//                  empty slots after it are absent
//   slot keys      Right/Left step through the usable slots and wrap past the locked one
//   remaining      r(X) = held(X) - chosen count x uses in the shown recipe - the other
//                  slots' counts x their uses; it may go below 0
//   count keys     +1 while every consumable has at least one more drink's worth left,
//                  Max from the least counted position, both kept within 0..10
//   catalogue grid 3 columns by 3 visible rows over the list in reading order, paged one
//                  row at a time, wrapping at both ends
#include <optional>
#include <string>
#include <vector>

#include "engine/core/value.hpp"

namespace fw::game {

inline constexpr int kPlanSlots = 5;        // slots the panel shows
inline constexpr int kPlanUsableSlots = 4;  // the fifth is always locked
inline constexpr int kPlanMaxCount = 10;

// One slot as the panel holds it: no recipe (empty id) or a recipe with its count.
struct PlanSlot {
  std::string recipe;
  int count = 0;
  bool empty() const { return recipe.empty(); }
  friend bool operator==(const PlanSlot&, const PlanSlot&) = default;
};

// The plan list for the slots in slot order (earlier empty slots 0, later ones absent).
std::vector<Value> planFromSlots(const std::vector<PlanSlot>& slots);
// Slot i of a plan list: empty for a 0, a missing position or anything that is not an
// array. An array that does not hold a recipe id and a whole count of 1 to 10 is a debug
// line and an empty slot. `isRecipe` says whether an id names a recipe row.
PlanSlot planSlotAt(const std::vector<Value>& plan, int i, bool (*isRecipe)(const std::string&));

// The slot a Right (dir +1) or Left (dir -1) press lands on from `from` (-1: none),
// stepping past the unusable slots.
int stepSlot(int from, int dir);

// What one recipe uses per drink: each consumable id once per unit, as its list cell has it.
struct RecipeUse {
  std::vector<std::string> consumables;
  int count = 0;  // drinks planned (or being chosen)
};
// How many entries of `uses` equal `id`.
int usesOf(const std::vector<std::string>& uses, const std::string& id);
// r(X): what is left of `held` after the chosen count of the shown recipe and the others.
int remainingOf(const std::string& id, int held, const RecipeUse& shown, const std::vector<RecipeUse>& others);

// A cup position of the shown recipe in the count selector: its remaining count, and
// whether the position limits Max at all (only "Bottom" ingredients do).
struct PositionCount {
  bool counted = false;
  int remaining = 0;
};

// +1: allowed while, for every consumable of the shown recipe, what remains is at least one
// more drink's use of it (a recipe with no consumable is bounded only by 10).
int countPlusOne(int count, const std::vector<std::string>& consumables, const std::vector<int>& remainingPerEntry);
int countMinusOne(int count);
// Max: the count plus the least remaining count over the counted positions, kept within
// 0..10. With no counted position, as many +1 steps as the consumables allow.
int countMax(int count, const std::vector<PositionCount>& positions, const std::vector<std::string>& consumables,
             const std::vector<int>& remainingPerEntry);

// The catalogue's grid over a list of n recipes: which list row is at the top, which cell
// is selected, and the key moves between cells.
struct CatalogueGrid {
  static constexpr int kColumns = 3, kRows = 3;
  int size = 0;          // recipes listed
  int buttonOffset = 0;  // list row in the top visible row
  int selected_x = 0, selected_y = 0;

  int gridHeight() const { return (size + kColumns - 1) / kColumns; }
  int lastOffset() const { return gridHeight() > kRows ? gridHeight() - kRows : 0; }
  int visibleRows() const { return gridHeight() < kRows ? gridHeight() : kRows; }
  // List index shown in visible cell (i, j), or -1 for an empty cell.
  int indexAt(int i, int j) const;
  bool filled(int i, int j) const { return indexAt(i, j) >= 0; }
  int selectedIndex() const { return indexAt(selected_x, selected_y); }
  // The rightmost filled column of visible row j (0 when none).
  int lastColumn(int j) const;

  // Each answers whether the top row changed (the cards must be rebuilt).
  bool nextRow();
  bool previousRow();
  bool down();
  bool up();
  bool right();
  bool left();
  // Makes list index k visible (paging as little as needed) and selects it.
  bool showIndex(int k);
};

// The binder of the older plan screens: one selection index over every card, laid out
// `perRow` cards a row at `pitch` px a row inside a 488-px frame.
struct BinderLayout {
  static constexpr double kFrameHeight = 488;
  int perRow = 3;
  double pitch = 160;
  // Content height for n cards: the rows they fill plus an 8-px margin, never below the frame.
  double contentHeight(int n) const;
  int rowOf(int index) const { return index < 0 ? 0 : index / perRow; }
};

enum class BinderMove { Down, Up, Right, Left };
// Where a move lands from `from` (-1: none selected) over cards whose `passable` entry says
// whether the move may stop there (unlocked and in no slot): a row down or up (a card left or
// right), wrapping over the whole list, then on past the cards it may not stop on. The caller
// lets a move through only while some card can be chosen; with none passable the first step
// is kept.
int binderMove(int from, BinderMove move, const std::vector<bool>& passable, int perRow);
// The scroll ratio that shows the whole of row `row` with as little movement as possible.
// Content no taller than the frame keeps the ratio at 0.
double binderRatioShowing(double ratio, int row, double pitch, double frameHeight, double contentHeight);

}  // namespace fw::game
