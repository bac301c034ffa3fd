// The reading operations and the helpers, and what every operation does with an item the
// table gives no usable MaxStack.
#include "engine/core/log.hpp"
#include "game/ui/items/item_slots.hpp"
#include "items_fixture.hpp"

using namespace itest;
using fw::Value;
namespace g = fw::game;

namespace {

TEST_F(ItemsTest, CountsCapacityAndUsedSlotsOverMixedSlots) {
  const g::ItemSlots s = typed(slots({S(A, 3), E(), S(B, 2), S(A, 5), S(A, 12), E()}));
  EXPECT_EQ(g::itemCounts(s, A), 20);
  EXPECT_EQ(g::itemCounts(s, Seed), 0);
  EXPECT_EQ(g::usingBlocksCount(s), 4);
  // Two empty slots (5 each) and the room in the stack of 3; the full and the oversized
  // stacks add nothing, and slots of other items add nothing.
  EXPECT_EQ(g::itemCapacity(s, A), 12);
  EXPECT_EQ(g::itemCapacity(s, B), 13);
  EXPECT_EQ(g::itemCapacity(s, Rod), 2);
  EXPECT_EQ(posts, 0);
}

TEST_F(ItemsTest, StackableItemsListsPartialStacksInSlotOrder) {
  const g::ItemSlots s = typed(slots({S(A, 3), E(), S(A, 5), S(A, 1), S(B, 2), S(A, 9)}));
  EXPECT_EQ(g::hasStackableItem(s, A), (std::vector<g::StackRoom>{{0, 2}, {3, 4}}));
  EXPECT_EQ(g::hasStackableItem(s, Seed), std::vector<g::StackRoom>{});
}

TEST_F(ItemsTest, NeededSlotsRoundUp) {
  struct Case {
    const char* id;
    int count;
    int slots;
  } const cases[] = {{A, 0, 0}, {A, -3, 0}, {A, 1, 1}, {A, 5, 1}, {A, 10, 2}, {A, 11, 3}, {Rod, 3, 3}, {Seed, 99, 1}};
  for (const Case& c : cases) EXPECT_EQ(g::needBlocksCount(c.id, c.count), c.slots) << c.id << " x" << c.count;
}

TEST_F(ItemsTest, StackItemMergesWithoutChangingTheTotal) {
  struct Case {
    const char* name;
    Value before;
    int from, to;
    Value after;
  } const cases[] = {
      {"fits", slots({S(A, 2), S(A, 3)}), 0, 1, slots({E(), S(A, 5)})},
      {"overflows", slots({S(A, 4), S(A, 3)}), 0, 1, slots({S(A, 2), S(A, 5)})},
      {"into an oversized stack", slots({S(A, 1), S(A, 9)}), 0, 1, slots({S(A, 5), S(A, 5)})},
      {"same slot", slots({S(A, 2), E()}), 0, 0, slots({S(A, 2), E()})},
      {"onto an empty slot", slots({S(A, 2), E()}), 0, 1, slots({S(A, 2), E()})},
      {"from another item", slots({S(B, 2), S(A, 1)}), 0, 1, slots({S(B, 2), S(A, 1)})},
      {"outside the array", slots({S(A, 2), S(A, 1)}), 0, 2, slots({S(A, 2), S(A, 1)})},
  };
  for (const Case& c : cases) {
    g::ItemSlots s = typed(c.before);
    g::stackItem(s, A, c.from, c.to);
    EXPECT_EQ(show(s), show(c.after)) << c.name;
  }
  EXPECT_EQ(posts, 0);
  EXPECT_TRUE(refreshed.empty());
}

// An item without a usable MaxStack is never stored, whatever the operation, and each
// refusal names the item. Removing such an item needs no MaxStack and still works.
TEST_F(ItemsTest, ItemsWithoutAUsableMaxStackAreRefused) {
  const char* bad[] = {"Items_7777",   // no row
                       "Items_9001",   // empty cell
                       "Items_9002",   // text
                       "Items_9003",   // 0
                       "Items_9004",   // not whole
                       "Items_9005"};  // negative
  for (const char* id : bad) {
    SCOPED_TRACE(id);
    fw::log::LogCapture log;
    clearCounters();
    g::ItemSlots s = typed(slots({S(id, 1), S(id, 2), E()}));  // as if stored before the table changed
    const std::string before = show(s);
    g::addItem(s, id, 1);
    g::addItem_pos(s, id, 0, 1);
    g::addItem_pos(s, id, 1, 1);
    g::stackItem(s, id, 1, 0);
    EXPECT_EQ(show(s), before);
    EXPECT_EQ(posts, 2);  // the two addItem_pos calls; the refused addItem posts nothing
    EXPECT_TRUE(refreshed.empty());
    EXPECT_EQ(g::itemCapacity(s, id), 0);
    EXPECT_EQ(g::needBlocksCount(id, 4), -1);
    EXPECT_TRUE(g::hasStackableItem(s, id).empty());
    EXPECT_EQ(log.count(id), 7);
    g::deleteItem(s, id, 3);
    EXPECT_EQ(show(s), show(slots({E(), E(), E()})));
  }
}

}  // namespace
