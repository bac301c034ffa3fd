// The day's plan arithmetic on its own: the plan list's shape, the slot keys, the catalogue
// grid's moves over lists of 3, 7 and 11 recipes, the remaining counts and the count keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "game/shop/plan/plan_rules.hpp"

using namespace fw::game;

namespace {

std::string planText(const std::vector<fw::Value>& plan) {
  std::string s;
  for (const fw::Value& v : plan) s += (s.empty() ? "" : " ") + v.debugString();
  return s;
}

bool anyRecipe(const std::string& id) { return id.rfind("Beverage_Menu_", 0) == 0; }

TEST(PlanList, SlotsBecomeAListWithZeroBeforeTheLastPlannedSlotOnly) {
  struct Case {
    std::vector<PlanSlot> slots;
    std::size_t length;
    std::vector<int> arrays;  // positions that hold [recipe, count]
  };
  const Case cases[] = {
      {{{}, {"Beverage_Menu_0001", 2}, {}, {"Beverage_Menu_0002", 10}, {}}, 4, {1, 3}},
      {{{}, {}, {}, {}, {}}, 0, {}},
      {{{"Beverage_Menu_0001", 1}, {}, {}, {}, {}}, 1, {0}},
      // The last slot emptied: the list ends at the slot before it.
      {{{"Beverage_Menu_0001", 3}, {}, {"Beverage_Menu_0003", 4}, {}, {}}, 3, {0, 2}},
  };
  for (const Case& c : cases) {
    const std::vector<fw::Value> plan = planFromSlots(c.slots);
    ASSERT_EQ(plan.size(), c.length) << planText(plan);
    for (std::size_t i = 0; i < plan.size(); ++i) {
      const bool isArray = std::find(c.arrays.begin(), c.arrays.end(), static_cast<int>(i)) != c.arrays.end();
      EXPECT_EQ(plan[i].isArray(), isArray) << planText(plan);
      if (!isArray) {
        EXPECT_EQ(plan[i].real(), 0) << planText(plan);
      }
    }
    // Read back, each slot is what was written.
    for (int i = 0; i < kPlanSlots; ++i) EXPECT_EQ(planSlotAt(plan, i, anyRecipe), c.slots[static_cast<std::size_t>(i)]);
  }
}

TEST(PlanList, AnEntryThatIsNoRecipeWithACountIsAnEmptySlotAndADebugLine) {
  const std::vector<fw::Value> bad{
      fw::Value::arrayOf({fw::Value("Beverage_Menu_0001")}),       // no count
      fw::Value::arrayOf({fw::Value("Beverage_Menu_0001"), 0}),    // below 1
      fw::Value::arrayOf({fw::Value("Beverage_Menu_0001"), 11}),   // above 10
      fw::Value::arrayOf({fw::Value("Beverage_Menu_0001"), 2.5}),  // not whole
      fw::Value::arrayOf({fw::Value("Cup_0001"), 3}),              // no recipe
      fw::Value::arrayOf({fw::Value(3), fw::Value("x")}),
  };
  for (std::size_t i = 0; i < bad.size(); ++i) {
    fw::log::LogCapture cap;
    EXPECT_TRUE(planSlotAt(bad, static_cast<int>(i), anyRecipe).empty()) << bad[i].debugString();
    EXPECT_TRUE(cap.contains("optionalRecipe position")) << bad[i].debugString();
  }
  // A 0 or a position past the end is an ordinary empty slot, without a line.
  fw::log::LogCapture cap;
  EXPECT_TRUE(planSlotAt({fw::Value(0)}, 0, anyRecipe).empty());
  EXPECT_TRUE(planSlotAt({}, 3, anyRecipe).empty());
  EXPECT_FALSE(cap.contains("optionalRecipe"));
}

TEST(SlotKeys, RightAndLeftWrapAndNeverLandOnTheLockedSlot) {
  struct Case {
    int from, dir, to;
  };
  const Case cases[] = {{-1, +1, 0}, {0, +1, 1}, {2, +1, 3}, {3, +1, 0},
                        {-1, -1, 3}, {0, -1, 3}, {3, -1, 2}, {1, -1, 0}};
  for (const Case& c : cases) EXPECT_EQ(stepSlot(c.from, c.dir), c.to) << c.from << " " << c.dir;
  for (int from = -1; from < kPlanUsableSlots; ++from)
    for (int dir : {-1, +1}) EXPECT_LT(stepSlot(from, dir), kPlanUsableSlots);
}

// --- the grid ------------------------------------------------------------------------------

struct Cell {
  int offset, x, y;
  friend bool operator==(const Cell&, const Cell&) = default;
};
std::ostream& operator<<(std::ostream& o, const Cell& c) { return o << "(" << c.offset << ": " << c.x << "," << c.y << ")"; }

Cell at(const CatalogueGrid& g) { return {g.buttonOffset, g.selected_x, g.selected_y}; }

enum Move { D, U, R, L };
Cell after(int size, Cell start, std::vector<Move> moves) {
  CatalogueGrid g;
  g.size = size;
  g.buttonOffset = start.offset;
  g.selected_x = start.x;
  g.selected_y = start.y;
  for (Move m : moves) {
    if (m == D) g.down();
    if (m == U) g.up();
    if (m == R) g.right();
    if (m == L) g.left();
    EXPECT_TRUE(g.filled(g.selected_x, g.selected_y)) << "an empty cell selected";
  }
  return at(g);
}

TEST(CatalogueGrid, MovesOverThreeSevenAndElevenRecipes) {
  struct Case {
    const char* what;
    int size;
    Cell start;
    std::vector<Move> moves;
    Cell end;
  };
  const Case cases[] = {
      // One row, no paging: up and down stay on it.
      {"3: down wraps onto the same row", 3, {0, 1, 0}, {D}, {0, 1, 0}},
      {"3: up wraps onto the same row", 3, {0, 2, 0}, {U}, {0, 2, 0}},
      {"3: right from the last wraps to the first", 3, {0, 2, 0}, {R}, {0, 0, 0}},
      // Three rows, the last with one card.
      {"7: right from the last card goes to the first", 7, {0, 0, 2}, {R}, {0, 0, 0}},
      {"7: left from the first card goes to the last", 7, {0, 0, 0}, {L}, {0, 0, 2}},
      {"7: down from the middle of row 2 lands on the single card", 7, {0, 1, 1}, {D}, {0, 0, 2}},
      {"7: reading order through a whole row", 7, {0, 0, 0}, {R, R, R}, {0, 0, 1}},
      // Four rows (3, 3, 3, 2): paging one row at a time.
      {"11: down on the bottom row pages once", 11, {0, 1, 2}, {D}, {1, 1, 2}},
      {"11: and again wraps to the top", 11, {0, 1, 2}, {D, D}, {0, 1, 0}},
      {"11: up on the top row jumps to the last page's bottom row", 11, {0, 0, 0}, {U}, {1, 0, 2}},
      {"11: paging onto the short row keeps a filled cell", 11, {0, 2, 2}, {D}, {1, 1, 2}},
      {"11: left from the first card reaches the last one", 11, {0, 0, 0}, {L}, {1, 1, 2}},
      {"11: right from the last card is the first again", 11, {1, 1, 2}, {R}, {0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(after(c.size, c.start, c.moves), c.end) << c.what;
}

TEST(CatalogueGrid, AnEmptyListMovesNowhereAndShowIndexPagesAsLittleAsNeeded) {
  EXPECT_EQ(after(0, {0, 0, 0}, {}), (Cell{0, 0, 0}));
  CatalogueGrid empty;
  EXPECT_FALSE(empty.down() || empty.up() || empty.left() || empty.right());
  EXPECT_EQ(at(empty), (Cell{0, 0, 0}));

  CatalogueGrid g;
  g.size = 11;
  EXPECT_FALSE(g.showIndex(4));  // on the first page already
  EXPECT_EQ(at(g), (Cell{0, 1, 1}));
  EXPECT_TRUE(g.showIndex(10));  // the last row: one page down
  EXPECT_EQ(at(g), (Cell{1, 1, 2}));
  EXPECT_TRUE(g.showIndex(0));
  EXPECT_EQ(at(g), (Cell{0, 0, 0}));
  EXPECT_FALSE(g.showIndex(11));
}

// --- counts --------------------------------------------------------------------------------

TEST(RemainingCounts, TheOtherSlotsAndTheCountBeingChosenComeOff) {
  const std::string boba = "Ingredient_0003";
  const RecipeUse elsewhere{{boba}, 2};   // another slot plans 2 drinks that use it once
  const RecipeUse onceNone{{boba}, 0};    // a card using it once, nothing chosen yet
  const RecipeUse twiceAt2{{boba, boba}, 2};
  EXPECT_EQ(remainingOf(boba, 5, onceNone, {elsewhere}), 3);
  // While 2 drinks of a recipe using it twice are being chosen, 5 - 4 - 2 is below zero.
  EXPECT_EQ(remainingOf(boba, 5, twiceAt2, {elsewhere}), -1);
  EXPECT_EQ(remainingOf("Ingredient_0004", 5, twiceAt2, {elsewhere}), 5);
  EXPECT_EQ(usesOf({boba, "Ingredient_0005", boba}, boba), 2);
}

TEST(CountKeys, PlusOneMaxAndMinusOneKeepTheCountWithinWhatIsLeft) {
  const std::vector<std::string> once{"Ingredient_0003"};
  auto left = [](int held, int count, int uses) { return std::vector<int>(static_cast<std::size_t>(uses), held - count * uses); };
  auto bottom = [](int remaining) { return std::vector<PositionCount>{{true, remaining}, {false, 0}}; };

  // Three held: +1 three times reaches 3, a fourth stays.
  int c = 0;
  for (int i = 0; i < 4; ++i) c = countPlusOne(c, once, left(3, c, 1));
  EXPECT_EQ(c, 3);
  struct MaxCase {
    int held, from, want;
  };
  const MaxCase maxCases[] = {{3, 0, 3}, {30, 0, 10}, {30, 3, 10}, {5, 2, 5}, {0, 0, 0}};
  for (const MaxCase& m : maxCases)
    EXPECT_EQ(countMax(m.from, bottom(m.held - m.from), once, left(m.held, m.from, 1)), m.want) << m.held << " " << m.from;
  // The plan elsewhere took more than the backpack holds: Max never goes below 0.
  EXPECT_EQ(countMax(2, bottom(-5), once, {-5}), 0);
  // At 10, +1 stays; at 0, -1 stays.
  EXPECT_EQ(countPlusOne(10, once, {20}), 10);
  EXPECT_EQ(countMinusOne(0), 0);
  EXPECT_EQ(countMinusOne(4), 3);
}

TEST(CountKeys, PlusOneNeedsAWholeDrinksWorthOfAnIngredientUsedTwice) {
  const std::vector<std::string> twice{"Ingredient_0003", "Ingredient_0003"};
  // Three held, two per drink: one drink leaves 1, which is not enough for a second.
  EXPECT_EQ(countPlusOne(0, twice, {3, 3}), 1);
  EXPECT_EQ(countPlusOne(1, twice, {1, 1}), 1);
  // No bottom position to go by: Max steps up as +1 would.
  EXPECT_EQ(countMax(0, {}, twice, {7, 7}), 3);
  EXPECT_EQ(countMax(0, {}, {}, {}), 10);
}

}  // namespace
