// The four changing slot operations, case by case: the array afterwards, the "itemCount"
// posts and the item-bar refreshes.
#include <functional>

#include "engine/core/log.hpp"
#include "game/ui/items/item_slots.hpp"
#include "items_fixture.hpp"
#include "engine/vars/registry.hpp"
#include "game/ui/ui_globals.hpp"

using namespace itest;
using fw::Value;
namespace g = fw::game;

namespace {

// Checks item slot arrays from two sides: a table of single operations, and separate tests for
// what one call cannot show. A table row holds the array before and after as script Values, plus a
// callable. The parameterised test turns the first into typed slots, runs the callable on them,
// then compares the result as text together with the posts and bar refreshes counted through the
// shared fixture. The separate tests cover listeners that change items during a post, capacity
// against adding, script access to the stores, and stores that have no slots.
struct SlotCase {
  const char* name;
  Value before;
  std::function<void(g::ItemSlots&)> op;
  Value after;
  int posts;
  std::vector<int> refreshed;  // bar buttons (slots 0 .. 5 only), in order
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure, where
// it would otherwise dump the bytes of the struct.
void PrintTo(const SlotCase& c, std::ostream* os) { *os << c.name; }

// The four builders below bind the arguments now and leave the array open, so a row can be built
// before there are slots to work on. The id is captured as a pointer, not as a copy of its text,
// so it must outlive the table; a string constant does.
auto add(const char* id, int n) {
  return [=](g::ItemSlots& s) { g::addItem(s, id, n); };
}
auto addAt(const char* id, int slot, int n) {
  return [=](g::ItemSlots& s) { g::addItem_pos(s, id, slot, n); };
}
auto del(const char* id, int n) {
  return [=](g::ItemSlots& s) { g::deleteItem(s, id, n); };
}
auto delAt(int slot, int n) {
  return [=](g::ItemSlots& s) { g::deleteItem_pos(s, slot, n); };
}

// Ten slots of B with the given entry at slot `k`.
Value tenWith(int k, Value entry) {
  // Ten slots reach past the six bar buttons, so a row can change slot 8 or 9 and expect no
  // refresh. The filler is another item than the one under test; k must lie in 0 .. 9.
  Value s = Value::arrayOf(fw::Array(10, S(B, 1)));
  s.arr()[static_cast<std::size_t>(k)] = entry;
  return s;
}

// Item A stacks to 5. In the first row, adding 7 puts 1 on the stack of 4 in slot 2, then 5 in
// slot 0 and the last 1 in slot 1, hence the refresh order 2, 0, 1. An addItem that changes
// nothing posts nothing, while the other three operations post once even then. A refresh is
// expected just for slots whose content changed, in the order they were written.
std::vector<SlotCase> cases() {
  return {
      // --- addItem: all or nothing, partial stacks first, then empty slots ascending ---
      {"AddSpillsFromPartialIntoEmptySlots", slots({E(), E(), S(A, 4), E(), E(), E()}), add(A, 7),
       slots({S(A, 5), S(A, 1), S(A, 5), E(), E(), E()}), 1, {2, 0, 1}},
      {"AddExactRoomOfPartialsTakesNoNewSlot", slots({S(A, 3), E(), S(A, 4), E()}), add(A, 3),
       slots({S(A, 5), E(), S(A, 5), E()}), 1, {0, 2}},
      {"AddMultipleOfMaxStackFillsWholeSlots", slots({S(B, 1), E(), E(), E()}), add(A, 10),
       slots({S(B, 1), S(A, 5), S(A, 5), E()}), 1, {1, 2}},
      {"AddFillsTheLastEmptySlotExactly", slots({S(A, 4), S(B, 1), E()}), add(A, 6), slots({S(A, 5), S(B, 1), S(A, 5)}),
       1, {0, 2}},
      {"AddMoreThanFitsChangesNothingAndPostsNothing", slots({S(A, 4), S(B, 1), E()}), add(A, 7),
       slots({S(A, 4), S(B, 1), E()}), 0, {}},
      {"AddZeroChangesNothing", slots({S(A, 4), E()}), add(A, 0), slots({S(A, 4), E()}), 0, {}},
      {"AddNegativeChangesNothing", slots({S(A, 4), E()}), add(A, -2), slots({S(A, 4), E()}), 0, {}},
      {"AddSkipsOtherItemsAndFullStacks", slots({S(B, 1), S(A, 5), E(), S(A, 5)}), add(A, 3),
       slots({S(B, 1), S(A, 5), S(A, 3), S(A, 5)}), 1, {2}},
      {"AddLeavesAnOversizedStackAlone", slots({S(A, 12), E()}), add(A, 2), slots({S(A, 12), S(A, 2)}), 1, {1}},
      {"AddToSlotEightRefreshesNoBarButton", tenWith(8, S(A, 1)), add(A, 1), tenWith(8, S(A, 2)), 1, {}},

      // --- addItem_pos: one given slot ---
      {"AddAtStackIsCappedAndTheRestIsLost", slots({E(), E(), S(A, 3)}), addAt(A, 2, 5), slots({E(), E(), S(A, 5)}), 1,
       {2}},
      {"AddAtEmptySlotStoresAboveMaxStack", slots({E(), E()}), addAt(A, 1, 9), slots({E(), S(A, 9)}), 1, {1}},
      {"AddAtOversizedStackKeepsItsCount", slots({S(A, 12)}), addAt(A, 0, 1), slots({S(A, 12)}), 1, {}},
      {"AddAtSlotOfAnotherItemChangesNothing", slots({S(B, 1)}), addAt(A, 0, 2), slots({S(B, 1)}), 1, {}},
      {"AddAtPastTheEndChangesNothing", slots({E(), E()}), addAt(A, 2, 1), slots({E(), E()}), 1, {}},
      {"AddAtNegativeSlotChangesNothing", slots({E(), E()}), addAt(A, -1, 1), slots({E(), E()}), 1, {}},
      {"AddAtNegativeCountChangesNothing", slots({S(A, 3)}), addAt(A, 0, -2), slots({S(A, 3)}), 1, {}},

      // --- deleteItem: all or nothing, highest slot first ---
      {"DeleteTakesFromTheHighestSlotFirst", slots({E(), S(A, 2), E(), E(), S(A, 2), E(), E(), E()}), del(A, 3),
       slots({E(), S(A, 1), E(), E(), E(), E(), E(), E()}), 1, {4, 1}},
      {"DeleteFromSlotSevenBeforeSlotOne", slots({E(), S(A, 2), E(), E(), E(), E(), E(), S(A, 2)}), del(A, 3),
       slots({E(), S(A, 1), E(), E(), E(), E(), E(), E()}), 1, {1}},
      {"DeleteExactTotalEmptiesEveryStack", slots({S(A, 2), S(B, 1), S(A, 3)}), del(A, 5), slots({E(), S(B, 1), E()}),
       1, {2, 0}},
      {"DeleteMoreThanHeldRemovesNothingButPosts", slots({S(A, 2), S(A, 1)}), del(A, 4), slots({S(A, 2), S(A, 1)}), 1,
       {}},
      {"DeleteFromAnOversizedStack", slots({S(A, 12), S(B, 3)}), del(A, 4), slots({S(A, 8), S(B, 3)}), 1, {0}},
      {"DeleteNegativeChangesNothingButPosts", slots({S(A, 2)}), del(A, -1), slots({S(A, 2)}), 1, {}},

      // --- deleteItem_pos: one given slot ---
      {"DeleteAtToZeroEmptiesTheSlot", slots({S(A, 3)}), delAt(0, 3), slots({E()}), 1, {0}},
      {"DeleteAtBelowZeroEmptiesTheSlot", slots({S(A, 3)}), delAt(0, 5), slots({E()}), 1, {0}},
      {"DeleteAtPartOfAStack", slots({S(A, 3)}), delAt(0, 1), slots({S(A, 2)}), 1, {0}},
      {"DeleteAtEmptySlotChangesNothingButPosts", slots({E()}), delAt(0, 1), slots({E()}), 1, {}},
      {"DeleteAtPastTheEndChangesNothingButPosts", slots({S(A, 3)}), delAt(1, 1), slots({S(A, 3)}), 1, {}},
      {"DeleteAtNegativeSlotChangesNothingButPosts", slots({S(A, 3)}), delAt(-1, 1), slots({S(A, 3)}), 1, {}},
      {"DeleteAtNegativeCountChangesNothingButPosts", slots({S(A, 3)}), delAt(0, -2), slots({S(A, 3)}), 1, {}},
      {"DeleteAtSlotThreeOfAnyArrayRefreshesButtonThree", tenWith(3, S(A, 2)), delAt(3, 1), tenWith(3, S(A, 1)), 1,
       {3}},
      {"DeleteAtSlotNineRefreshesNoBarButton", tenWith(9, S(A, 2)), delAt(9, 1), tenWith(9, S(A, 1)), 1, {}},
  };
}

// ItemsTest already brings the GoogleTest base, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
class SlotOperation : public ItemsTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(SlotOperation, ChangesPostsAndRefreshes) {
  const SlotCase& c = GetParam();
  // The row is const and shared with the suite, so the operation works on a typed array of its
  // own.
  g::ItemSlots s = typed(c.before);
  c.op(s);
  // The two sides have different types, typed slots and a Value, so they are compared through
  // their text.
  EXPECT_EQ(show(s), show(c.after));
  EXPECT_EQ(posts, c.posts);
  EXPECT_EQ(refreshed, c.refreshed);
}

// The row's name becomes part of the test's name. GoogleTest wants such names unique and without
// spaces or punctuation, which is why the rows are named in camel case.
INSTANTIATE_TEST_SUITE_P(Cases, SlotOperation, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<SlotCase>& i) { return std::string(i.param.name); });

// Listeners run inside the post; they must see the final array, and their own changes
// must leave it consistent.
TEST_F(ItemsTest, ListenersSeeTheFinalCountsAndMayChangeItemsInTurn) {
  // Adding 7 to the stack of 4 gives 5, 5, 1, so the first post sees 11. The listener's delete
  // takes from the highest slot first, 1 from slot 2 and 1 from slot 1, which leaves 5, 4 and an
  // empty slot. That delete posts in turn, and the nested call sees 9.
  g::uiGlobal.PlayerBackpack = typed(slots({S(A, 4), E(), E()}));
  std::vector<int> seen;
  g::addTriggerListener("itemCount", [&](std::string_view) {
    seen.push_back(g::itemCounts(g::uiGlobal.PlayerBackpack, A));
    // The count is pushed before this check, so the nested call finds two entries and deletes
    // nothing; without the check each delete would set off another.
    if (seen.size() == 1) g::deleteItem(g::uiGlobal.PlayerBackpack, A, 2);  // a quest takes two back
  });
  g::addItem(g::uiGlobal.PlayerBackpack, A, 7);
  EXPECT_EQ(seen, (std::vector<int>{11, 9}));
  EXPECT_EQ(show(g::uiGlobal.PlayerBackpack), show(slots({S(A, 5), S(A, 4), E()})));
  EXPECT_EQ(posts, 2);
}

// The same slots through itemCapacity and addItem: what capacity promises must fit, and
// one more must be refused.
TEST_F(ItemsTest, CapacityIsExactlyWhatAddAccepts) {
  // The capacities for A are 6, 15, 0 and 9. In the last layout the stack of 12 offers no room,
  // the stack of 1 offers 4, the empty slot 5 and the other item's slot none.
  const Value layouts[] = {
      slots({S(A, 4), S(B, 1), E()}),
      slots({E(), E(), E()}),
      slots({S(A, 5), S(A, 5)}),
      slots({S(A, 12), S(A, 1), E(), S(B, 5)}),
  };
  for (const Value& shown : layouts) {
    SCOPED_TRACE(show(shown));
    const g::ItemSlots layout = typed(shown);
    const int cap = g::itemCapacity(layout, A);
    const int before = g::itemCounts(layout, A);
    g::ItemSlots over = layout;
    // One too many must be refused as a whole, not filled up to the limit.
    g::addItem(over, A, cap + 1);
    EXPECT_EQ(show(over), show(layout));
    g::ItemSlots full = layout;
    // For the layout of two full stacks this adds 0, which must change nothing, so the sum below
    // still holds.
    g::addItem(full, A, cap);
    EXPECT_EQ(g::itemCounts(full, A), before + cap);
    EXPECT_EQ(g::itemCapacity(full, A), 0);
  }
}

// Scripts and dumps see the stores as arrays: what they get is a copy, what they set is
// taken slot for slot at the store's size (a malformed entry left empty), and anything but
// an array is refused with the store unchanged.
TEST_F(ItemsTest, ScriptsSeeAndSetTheStoresAsArrays) {
  g::registerGlobals();
  fw::VarRegistry& r = g::globalRegistry();
  g::uiGlobal.PlayerBackpack = typed(slots({S(A, 2), E()}));
  Value seen = r.get("PlayerBackpack");
  EXPECT_EQ(show(seen), show(slots({S(A, 2), E()})));
  // Writing into the array that was read must not reach the store behind it.
  seen.arr()[0] = S(B, 9);
  EXPECT_EQ(g::uiGlobal.PlayerBackpack[0], (g::ItemSlot{A, 2}));

  fw::log::LogCapture log;
  // Four entries go in: an empty one, a good one, a value that is no slot, and a slot with count
  // 0. The last two are the malformed ones, so two log lines are expected while the set as a whole
  // still succeeds.
  ASSERT_TRUE(r.set("PlayerBackpack", slots({E(), S(B, 3), Value("junk"), S(A, 0)})));
  // The backpack was assigned just two slots above, so 18 is the store's own size and comes
  // neither from its length before nor from the array that is set.
  ASSERT_EQ(g::uiGlobal.PlayerBackpack.size(), 18u) << "the backpack keeps its 18 slots";
  EXPECT_EQ(g::uiGlobal.PlayerBackpack[1], (g::ItemSlot{B, 3}));
  EXPECT_TRUE(g::uiGlobal.PlayerBackpack[2].empty() && g::uiGlobal.PlayerBackpack[3].empty());
  EXPECT_EQ(log.count("left empty"), 2);
  EXPECT_FALSE(r.set("PlayerBackpack", Value(3)));
  EXPECT_FALSE(r.set("warehouse_grinding_products", Value("full")));
  // The 3 of B from the accepted set are still there after the refused ones.
  EXPECT_EQ(g::itemCounts(g::uiGlobal.PlayerBackpack, B), 3);

  // Another store has another size: a single entry still leaves 24 slots.
  ASSERT_TRUE(r.set("warehouse_grinding_materials", slots({S(A, 1)})));
  EXPECT_EQ(g::uiGlobal.warehouse_grinding_materials.size(), 24u);
  EXPECT_EQ(show(r.get("warehouse_grinding_materials").at(0)), show(S(A, 1)));
}

// An array of size zero stands for a released store. Five changing and three reading calls follow,
// and each logs its refusal once, which makes the 8 at the end; a call added here raises that
// number.
TEST_F(ItemsTest, ReleasedStoresChangeNothingAndPostNothing) {
  fw::log::LogCapture log;
  g::ItemSlots gone;  // a store after the controller's clean-up
  g::addItem(gone, A, 1);
  g::addItem_pos(gone, A, 0, 1);
  g::deleteItem(gone, A, 1);
  g::deleteItem_pos(gone, 0, 1);
  g::stackItem(gone, A, 0, 1);
  EXPECT_EQ(g::itemCounts(gone, A), 0);
  EXPECT_EQ(g::itemCapacity(gone, A), 0);
  EXPECT_EQ(g::usingBlocksCount(gone), 0);
  EXPECT_EQ(posts, 0);
  EXPECT_EQ(log.count("no slots (released)"), 8);
}

}  // namespace
