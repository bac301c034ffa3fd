// The backpack page: the blocks' layout, moving the selection, and every way a stack moves
// between the backpack and the hand, with no item ever lost or made.
#include <vector>

#include "book_fixture.hpp"
#include "game/ui/items/item_slots.hpp"
#include "game/ui/menus/backpack_glyphs.hpp"
#include "game/ui/menus/backpack_selection.hpp"

namespace book_test {
namespace {

// Drives the backpack page through simulated mouse and key input and compares the slots, the
// blocks that show them and the stack held in the hand. The selection and glyph rules are plain
// functions and are tested without a running game. The other tests fill the backpack first, then
// open the book, click or press, and read the result back from the global backpack and the held
// object. A picked-up stack is in the hand and no longer in the backpack, so a check that no item
// is lost has to count both.
class BackpackPageTest : public BookWorld {
 protected:
  obj_mainMenu* open() { return openAt(0); }
  // The mouse over a slot's block, a press of a button there and its release.
  void clickSlot(int slot, int button = 1) {
    // Adding 32 to each coordinate gives the point a held stack snaps to as well. The assertion
    // leaves this helper alone, not the test that called it, so the test goes on without the
    // click.
    auto* b = block(slot);
    ASSERT_NE(b, nullptr);
    click(b->x + 32, b->y + 32, button);
  }
  // The held stack counts only if it is of the item asked for, so the sum stays the same while a
  // stack moves between slot and hand.
  int total(const char* id) { return itemCounts(uiGlobal.PlayerBackpack, id) + (held() && held()->itemID == id ? held()->itemCount : 0); }
};

// Cells are column then row on a grid of 6 by 5, and 17 is the last unlocked slot. Down from {3,
// 2} would reach slot 21, which is locked, so the search goes on to row 0. With a stack held, the
// bin at {5, 4}, which is slot 29, joins the cycle, and a move off the unlocked slots lands there
// whatever the column was.
TEST(BackpackSelection, MovesWrapAndSkipTheLockedRows) {
  using M = SelectMove;
  struct Case {
    const char* name;
    GridCell from;
    M move;
    bool holding;
    GridCell to;
  };
  const std::vector<Case> cases = {
      {"down within the slots", {2, 0}, M::Down, false, {2, 1}},
      {"down from row 2 back to row 0", {3, 2}, M::Down, false, {3, 0}},
      {"up from row 0 to row 2", {3, 0}, M::Up, false, {3, 2}},
      {"right from slot 17 to slot 0", {5, 2}, M::Right, false, {0, 0}},
      {"right to the next row", {5, 0}, M::Right, false, {0, 1}},
      {"left from slot 0 to slot 17", {0, 0}, M::Left, false, {5, 2}},
      {"held: down from row 2 to the bin", {1, 2}, M::Down, true, {5, 4}},
      {"held: up from row 0 to the bin", {1, 0}, M::Up, true, {5, 4}},
      {"held: right from slot 17 to the bin", {5, 2}, M::Right, true, {5, 4}},
      {"held: left from slot 0 to the bin", {0, 0}, M::Left, true, {5, 4}},
      {"held: inside the slots as without", {2, 1}, M::Down, true, {2, 2}},
      {"bin: up to slot 17", {5, 4}, M::Up, true, {5, 2}},
      {"bin: left to slot 17", {5, 4}, M::Left, true, {5, 2}},
      {"bin: down to slot 5", {5, 4}, M::Down, true, {5, 0}},
      {"bin: right to slot 0", {5, 4}, M::Right, true, {0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(backpackSelectionMove(c.from, c.move, c.holding, 17), c.to) << c.name;
}

// With -1 as the last slot there is no unlocked cell to stop at, and a search that looks for one
// could loop forever. The test asks for a return with a row on the grid and leaves open which cell
// it is.
TEST(BackpackSelection, NoSlotsAtAllStillEndsTheSearch) {
  const GridCell c = backpackSelectionMove({0, 0}, SelectMove::Down, false, -1);
  EXPECT_GE(c.row, 0);
  EXPECT_LT(c.row, 5);
}

// The pad family counts only when the source is a gamepad: a mouse beside a "ps5" family still
// shows keyboard keys. Touch shows the xbox set, and a pad of unknown family falls back to the ps
// set.
TEST(BackpackGlyphs, EachSourceAndPadFamilyShowsItsOwnKeys) {
  struct Case {
    InputSource source;
    const char* family;
    BackpackGlyphs glyphs;
  };
  const BackpackGlyphs keys{"spr_vk_Esc", "spr_vk_C", "spr_vk_F"};
  const BackpackGlyphs ps{"spr_gp_face1_ps", "spr_gp_face3_ps", "spr_gp_face2_ps"};
  const BackpackGlyphs xbox{"spr_gp_face1_xbox", "spr_gp_face3_xbox", "spr_gp_face2_xbox"};
  const BackpackGlyphs nintendo{"spr_gp_face1_switch", "spr_gp_face3_switch", "spr_gp_face2_switch"};
  for (const Case& c : std::vector<Case>{{InputSource::Keyboard, "", keys},
                                         {InputSource::Mouse, "ps5", keys},
                                         {InputSource::None, "", keys},
                                         {InputSource::Touch, "", xbox},
                                         {InputSource::Gamepad, "ps4", ps},
                                         {InputSource::Gamepad, "xbox 360", xbox},
                                         {InputSource::Gamepad, "xbox one", xbox},
                                         {InputSource::Gamepad, "switch", nintendo},
                                         {InputSource::Gamepad, "something else", ps}})
    EXPECT_EQ(backpackGlyphs(c.source, c.family), c.glyphs) << c.family;
}

TEST_F(BackpackPageTest, ThirtyBlocksOnTheLeftPageWithTheirFrames) {
  put(3, Tea, 4);
  open();
  struct Case {
    int slot;
    double x, y;
    int frame;
    bool unlock;
  };
  // Slot s sits at x = 196 + 72 * (s % 6) and y = 184 + 80 * (s / 6), so slot 17 is at 556, 344.
  // The frame tells the kinds of block apart: 0 for the first row, 1 for the other unlocked slots,
  // 2 for locked ones and 3 for the bin, which counts as locked too.
  for (const Case c : {Case{0, 196, 184, 0, true}, Case{5, 556, 184, 0, true}, Case{6, 196, 264, 1, true},
                       Case{17, 556, 344, 1, true}, Case{18, 196, 424, 2, false}, Case{29, 556, 504, 3, false}}) {
    auto* b = block(c.slot);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->x, c.x) << c.slot;
    EXPECT_EQ(b->y, c.y) << c.slot;
    EXPECT_EQ(b->frame, c.frame) << c.slot;
    EXPECT_EQ(b->unlock, c.unlock) << c.slot;
    EXPECT_EQ(b->depth, obj_mainMenu::kDepth - 1);
  }
  EXPECT_EQ(block(3)->itemID, Tea);
  EXPECT_EQ(block(3)->itemCount, 4);
}

TEST_F(BackpackPageTest, PickingUpAWholeStackEmptiesTheSlotAtOnceAndTellsTheListeners) {
  put(2, Tea, 4);
  put(9, Tea, 3);
  open();
  // The listener records what the backpack holds at the moment of the post, not after the click is
  // over.
  std::vector<int> seen;
  addTriggerListener("itemCount", [&](std::string_view) { seen.push_back(itemCounts(uiGlobal.PlayerBackpack, Tea)); });
  clickSlot(2);
  ASSERT_NE(held(), nullptr);
  EXPECT_EQ(held()->itemID, Tea);
  EXPECT_EQ(held()->itemCount, 4);
  EXPECT_EQ(held()->depth, obj_mainMenu::kDepth - 2);
  EXPECT_TRUE(at(2).empty());
  EXPECT_EQ(block(2)->itemCount, 0);
  // Only the 3 in slot 9 are left, so the slot was emptied before the post. This is checked ahead
  // of the put-down below, which changes the backpack again.
  EXPECT_EQ(seen, (std::vector<int>{3}));
  EXPECT_EQ(book()->backpackDetailItemID, Tea) << "the panel keeps what it showed";
  clickSlot(11);  // put down on an empty slot
  EXPECT_EQ(held(), nullptr);
  EXPECT_EQ(at(11), (ItemSlot{Tea, 4}));
  EXPECT_EQ(total(Tea), 7);
}

TEST_F(BackpackPageTest, StacksMergeSwapSplitAndGoInTheBinExactly) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, ItemSlot>> pack;  // slot, content
    std::vector<std::pair<int, int>> clicks;     // slot, mouse button (1 left, 2 right)
    std::vector<std::pair<int, ItemSlot>> after;
    ItemSlot hand;  // empty: nothing held
  };
  // A split leaves the larger half in the slot: 5 becomes 3 and 2. Putting down on the same item
  // fills the slot to MaxStack and keeps the rest, so 7 onto 8 gives 10 with 5 held. MaxStack
  // limits merging, not the hand or an empty slot: 10 held plus 5 split off makes 15, and slot 7
  // takes them whole. Slots missing from the expected list are not compared.
  const std::vector<Case> cases = {
      {"split 5: 3 stay, 2 in the hand", {{0, {Tea, 5}}}, {{0, 2}}, {{0, {Tea, 3}}}, {Tea, 2}},
      {"a stack of 1 cannot be split", {{0, {Tea, 1}}}, {{0, 2}}, {{0, {Tea, 1}}}, {}},
      {"7 onto 8 of MaxStack 10: the slot full, 5 still held",
       {{0, {Tea, 7}}, {1, {Tea, 8}}}, {{0, 1}, {1, 1}}, {{0, {}}, {1, {Tea, 10}}}, {Tea, 5}},
      {"3 onto 4: all of it goes", {{0, {Tea, 3}}, {1, {Tea, 4}}}, {{0, 1}, {1, 1}}, {{1, {Tea, 7}}}, {}},
      {"a full stack split into a hand of 10: 15 held, stored whole on an empty slot",
       {{0, {Tea, 10}}, {1, {Tea, 10}}}, {{0, 1}, {1, 2}, {7, 1}}, {{0, {}}, {1, {Tea, 5}}, {7, {Tea, 15}}}, {}},
      {"swap the hand with another item", {{0, {Tea, 4}}, {8, {Milk, 6}}}, {{0, 1}, {8, 1}}, {{0, {}}, {8, {Tea, 4}}},
       {Milk, 6}},
      {"a held stack onto a stack already above MaxStack: nothing comes back to the hand",
       {{0, {Tea, 3}}, {1, {Tea, 15}}}, {{0, 1}, {1, 1}}, {{1, {Tea, 15}}}, {Tea, 3}},
      {"the bin takes a dumpable stack", {{4, {Tea, 6}}}, {{4, 1}, {29, 1}}, {{4, {}}}, {}},
      {"the bin keeps what may not be thrown away", {{4, {Milk, 6}}}, {{4, 1}, {29, 1}}, {{4, {}}}, {Milk, 6}},
      {"the bin with nothing held does nothing", {{4, {Tea, 6}}}, {{29, 1}}, {{4, {Tea, 6}}}, {}},
      {"a locked block does nothing", {{4, {Tea, 6}}}, {{4, 1}, {20, 1}}, {{4, {}}}, {Tea, 6}},
      {"half of a stack into a hand of the same item", {{0, {Tea, 2}}, {1, {Tea, 6}}}, {{0, 1}, {1, 2}},
       {{0, {}}, {1, {Tea, 3}}}, {Tea, 5}},
      {"no split into a hand of another item", {{0, {Tea, 2}}, {1, {Milk, 6}}}, {{0, 1}, {1, 2}},
       {{1, {Milk, 6}}}, {Tea, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from 18 empty slots, filled before the book opens.
    uiGlobal.PlayerBackpack = emptyItemSlots(18);
    for (const auto& [slot, s] : c.pack) put(slot, s.id.c_str(), s.count);
    open();
    for (const auto& [slot, button] : c.clicks) clickSlot(slot, button);
    for (const auto& [slot, s] : c.after) EXPECT_EQ(at(slot), s) << "slot " << slot;
    if (c.hand.empty()) {
      EXPECT_EQ(held(), nullptr);
    } else {
      ASSERT_NE(held(), nullptr);
      EXPECT_EQ(held()->itemID, c.hand.id);
      EXPECT_EQ(held()->itemCount, c.hand.count);
    }
    // The hand is emptied before the book goes, because a book destroyed with a stack in hand puts
    // that stack back into the backpack. The book goes too, so that the next case opens a new one.
    if (held()) held()->instance_destroy();
    rt.destroyObject(obj_mainMenu::objectIndex());
  }
}

TEST_F(BackpackPageTest, WhileAStackIsHeldTheBookCannotBeLeft) {
  put(0, Tea, 4);
  obj_mainMenu* b = open();
  clickSlot(0);
  ASSERT_NE(held(), nullptr);
  // Two keys and a click on another tab are tried, and the page must still stand in its own state
  // "0" afterwards.
  press(vk::Escape);
  press(vk::letter('E'));
  click(b->posX - 464 + 8 + 116 + 50, b->posY - 52 + 26);  // the system page's tab
  EXPECT_EQ(b->stateName(), "0");
  // Slot 0 was emptied by the pick-up, so this click puts the whole stack back. The same Escape
  // that had no effect before now closes the book, which shows that the held stack was what
  // blocked it.
  clickSlot(0);
  press(vk::Escape);
  EXPECT_EQ(b->stateName(), "close");
}

TEST_F(BackpackPageTest, KeysActOnTheBlockLastHoveredAndOnSlotZeroAtFirst) {
  put(0, Tea, 6);
  put(5, Milk, 2);
  open();
  // No block has been hovered yet, so the key acts on slot 0, and 6 splits into 3 and 3.
  press(vk::letter('C'));  // Ing_Clear: split slot 0
  ASSERT_NE(held(), nullptr);
  EXPECT_EQ(held()->itemCount, 3);
  // Slot 6 is column 0 of row 1. The hover gets a frame of its own, so the selection has moved
  // before the next key is pressed.
  frame([&] { devices.mouseMove(block(6)->x + 10, block(6)->y + 10); });
  press(vk::letter('F'));  // Interact: put the 3 down on slot 6
  EXPECT_EQ(held(), nullptr);
  EXPECT_EQ(at(6), (ItemSlot{Tea, 3}));
  // The selection verbs do not move the selection with the keyboard.
  press(vk::Down);
  // Still the cell the mouse hovered, column 0 of row 1.
  EXPECT_EQ(book()->selectedY_backpack, 1);
  EXPECT_EQ(book()->selectedX_backpack, 0);
}

TEST_F(BackpackPageTest, APadMovesTheSelectionAndTheHeldStackSnapsToIt) {
  put(0, Tea, 6);
  put(1, Milk, 2);
  obj_mainMenu* b = open();
  uiGlobal.input_source = InputSource::Gamepad;  // no input controller here to say so
  press(vk::Right);
  EXPECT_EQ(b->selectedX_backpack, 1);
  EXPECT_EQ(b->backpackDetailItemID, Milk);
  press(vk::Right);
  EXPECT_EQ(b->backpackDetailItemID, "") << "an empty slot empties the panel";
  // Two steps back from the empty slot 2 to slot 0.
  press(vk::Left);
  press(vk::Left);
  press(vk::letter('F'));  // pick up slot 0
  ASSERT_NE(held(), nullptr);
  // With a pad there is no pointer to follow, so the held stack takes its place from the selected
  // block, 32 in from its corner.
  EXPECT_EQ(held()->itemX, block(0)->x + 32);
  EXPECT_EQ(held()->itemY, block(0)->y + 32);
  press(vk::Up);  // from row 0 with a stack held: the bin
  EXPECT_EQ(b->selectedX_backpack, 5);
  EXPECT_EQ(b->selectedY_backpack, 4);
  EXPECT_EQ(held()->itemX, block(29)->x + 32);
  press(vk::letter('F'));
  EXPECT_EQ(held(), nullptr) << "a dumpable stack thrown away";
  EXPECT_EQ(total(Tea), 0);
  // The stack is gone but the selection still stands on the bin. Moving left passes the locked
  // slots 28 down to 18 and ends on slot 17, in row 2.
  press(vk::Left);  // without a stack the bin cannot keep the selection
  EXPECT_EQ(b->selectedY_backpack, 2);
}

TEST_F(BackpackPageTest, BadItemRowsNeitherCrashNorLoseItems) {
  put(0, Odd, 4);    // no sprite, no name, "Dumpable" without a digit
  put(1, Loose, 3);  // no MaxStack
  obj_mainMenu* b = open();
  EXPECT_EQ(block(0)->itemSprite, -4);
  EXPECT_EQ(block(0)->itemCount, 4) << "the block still shows its count";
  // Slot 0 is selected when the book opens, so the panel already describes its item.
  EXPECT_EQ(b->backpackDetailName, Odd) << "the panel names the item by its key";
  // Both a whole pick-up and a split are tried. Without a MaxStack the item could not be put down
  // again, so neither may take it out of its slot.
  clickSlot(1);
  clickSlot(1, 2);
  EXPECT_EQ(held(), nullptr) << "an item no slot would take back stays where it is";
  EXPECT_EQ(at(1), (ItemSlot{Loose, 3}));
  // This item has a MaxStack and can be picked up, but its "Dumpable" text does not count as
  // permission, so the bin leaves it in the hand and it can go back to its slot.
  clickSlot(0);
  ASSERT_NE(held(), nullptr);
  EXPECT_FALSE(held()->itemDumpable);
  clickSlot(29);
  ASSERT_NE(held(), nullptr) << "kept";
  clickSlot(0);
  EXPECT_EQ(at(0), (ItemSlot{Odd, 4}));
}

}  // namespace
}  // namespace book_test

namespace book_test {
namespace {

// Destroying the book directly, without closing it, must still return the held stack. The return
// follows the rules of adding: stacks of the same item first, then the lowest empty slot, so a
// stack taken from slot 4 comes back in slot 0. In the second case 9 splits into 5 and 4; slot 2
// takes 2 to reach 10 and slot 5 takes the other 2, making 7.
TEST_F(BackpackPageTest, ABookThatGoesWithAStackInHandPutsItBack) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, ItemSlot>> pack;
    std::vector<std::pair<int, int>> clicks;
    std::vector<std::pair<int, ItemSlot>> after;
  };
  std::vector<std::pair<int, ItemSlot>> full;
  // No slot is empty here: 6 Tea in slot 3 and one Milk in each of the others. The split half of 3
  // can go back only onto the 3 left behind.
  for (int i = 0; i < 18; ++i) full.push_back({i, {i == 3 ? Tea : Milk, i == 3 ? 6 : 1}});
  const std::vector<Case> cases = {
      {"a whole stack back into the first empty slot", {{4, {Tea, 6}}}, {{4, 1}}, {{0, {Tea, 6}}, {4, {}}}},
      {"half of a stack tops up its own kind first", {{2, {Tea, 8}}, {5, {Tea, 9}}}, {{5, 2}},
       {{2, {Tea, 10}}, {5, {Tea, 7}}, {0, {}}}},
      {"a full backpack takes a split half back onto its stack", full, {{3, 2}}, {{3, {Tea, 6}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    uiGlobal.PlayerBackpack = emptyItemSlots(18);
    for (const auto& [slot, s] : c.pack) put(slot, s.id.c_str(), s.count);
    open();
    for (const auto& [slot, button] : c.clicks) clickSlot(slot, button);
    // Makes sure a stack really is in the hand, since otherwise the checks after the book is
    // destroyed would prove nothing about its return.
    ASSERT_NE(held(), nullptr);
    rt.destroyObject(obj_mainMenu::objectIndex());
    EXPECT_EQ(held(), nullptr);
    for (const auto& [slot, s] : c.after) EXPECT_EQ(at(slot), s) << "slot " << slot;
  }
}

}  // namespace
}  // namespace book_test
