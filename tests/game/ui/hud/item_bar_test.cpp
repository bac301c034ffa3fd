// The item bar: six buttons over the first backpack slots, the selected slot's use, the
// keys and verbs that pick a slot, and the rooms where it is off.
#include <gtest/gtest.h>

#include "engine/input/keycodes.hpp"
#include "game/ui/hud/item_bar_refresh.hpp"
#include "game/ui/hud/obj_button_itemBar.hpp"
#include "game/ui/items/item_slots.hpp"
#include "hud_fixture.hpp"

using namespace fw::game;
namespace vk = fw::input::vk;

namespace {

class ItemBar : public htest::HudWorld {
 protected:
  // Looks the button up by its stored instance id; at() throws if the bar has fewer buttons than
  // asked for.
  obj_button_itemBar* button(int i) {
    return rt.get<obj_button_itemBar>(uiGlobal.ItemBarButtons.at(static_cast<std::size_t>(i)));
  }
  // Writes the slot directly, so the bar has to be told by hand. The tests that go through
  // addItem_pos and deleteItem_pos need no such call.
  void put(int slot, const char* item, int count) {
    uiGlobal.PlayerBackpack[static_cast<std::size_t>(slot)] = ItemSlot{item, count};
    itemBarButton_update(slot);
  }
  int selected() const { return static_cast<int>(uiGlobal.itemBarSelectedIndex); }
  // Press and release take a frame each, so the next call is seen as a new press and not as a key
  // still held.
  void pressKey(int key) {
    frame([&] { devices.keyDown(key); });
    frame([&] { devices.keyUp(key); });
  }
  void TearDown() override {
    // The services are shared between tests, and a test may have put in a lambda that refers to
    // its own locals. Restoring the table keeps that lambda from outliving them.
    services().itemUse = saved_.itemUse;
    HudWorld::TearDown();
  }
  // Copied when the fixture is built, before a test body can change the services.
  Services saved_ = services();
};

TEST_F(ItemBar, SixButtonsInARowWithSlotZeroSelected) {
  ASSERT_NE(makeHud(), nullptr);
  ASSERT_EQ(uiGlobal.ItemBarButtons.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    // Buttons stand 84 apart from 398 on, so the sixth is at 818.
    EXPECT_DOUBLE_EQ(button(i)->x, 398 + 84 * i);
    EXPECT_DOUBLE_EQ(button(i)->y, 644);
    EXPECT_EQ(button(i)->index, i);
    EXPECT_EQ(button(i)->selected, i == 0);
  }
  EXPECT_EQ(selected(), 0);
  EXPECT_EQ(uiGlobal.useFunction, fw::Value(-1)) << "an empty slot has no use";
  EXPECT_FALSE(uiGlobal.itemBar_withGrid);
}

TEST_F(ItemBar, TheSelectedSlotsItemGivesItsUseAtOnceAndLosesItWhenEmptied) {
  ASSERT_NE(makeHud(), nullptr);
  std::vector<std::string> used;
  // Replaces the real tool use with one that records its arguments. The cell useTools:hoe:1 names
  // the use first, and the remaining parts arrive as the strings hoe and 1.
  services().itemUse["useTools"] = [&](std::span<const fw::Value> args) {
    for (const fw::Value& a : args) used.push_back(a.str());
  };
  addItem_pos(uiGlobal.PlayerBackpack, "Items_3300", 0, 1);
  EXPECT_EQ(button(0)->itemID, "Items_3300");
  EXPECT_DOUBLE_EQ(button(0)->itemCount, 1);
  ASSERT_TRUE(uiGlobal.useFunction.isArray());
  EXPECT_TRUE(uiGlobal.itemBar_withGrid);
  EXPECT_TRUE(itemBar_use());
  EXPECT_EQ(used, (std::vector<std::string>{"hoe", "1"}));

  // Taking the single hoe empties the selected slot, which must reset the use and the grid flag
  // without a new selection.
  deleteItem_pos(uiGlobal.PlayerBackpack, 0, 1);
  EXPECT_FALSE(button(0)->hasItem());
  EXPECT_EQ(uiGlobal.useFunction, fw::Value(-1));
  EXPECT_FALSE(uiGlobal.itemBar_withGrid);
  EXPECT_FALSE(itemBar_use());
}

struct UseCase {
  const char* item;
  bool usable;
  bool grid;
};

// ItemBar is already a test fixture, so the parameter comes from WithParamInterface; TestWithParam
// would bring in a second Test base.
class ItemUses : public ItemBar, public ::testing::WithParamInterface<UseCase> {};

TEST_P(ItemUses, TheUseFunctionCellNamesAUseOrLeavesNone) {
  ASSERT_NE(makeHud(), nullptr);
  put(0, GetParam().item, 1);
  EXPECT_EQ(uiGlobal.useFunction.isArray(), GetParam().usable) << uiGlobal.useFunction.debugString();
  EXPECT_EQ(uiGlobal.itemBar_withGrid, GetParam().grid);
}

// The use and the grid flag are read separately: Items_9002 has no usable function yet still asks
// for the grid. A flag that is no number reads as false, and so does an item missing from the
// table.
INSTANTIATE_TEST_SUITE_P(Cells, ItemUses,
                         ::testing::Values(UseCase{"Items_0100", false, false},  // "-1"
                                           UseCase{"Items_2000", true, true},    // plant:Crop_0001
                                           UseCase{"Items_3300", true, true},    // useTools:hoe:1
                                           UseCase{"Items_9001", false, false},  // no separator, WithGrid "x"
                                           UseCase{"Items_9002", false, true},   // names no use function
                                           UseCase{"Items_7777", false, false}));  // not in the table

TEST_F(ItemBar, ChangesPastTheSixthSlotNeverTouchTheBar) {
  ASSERT_NE(makeHud(), nullptr);
  put(0, "Items_0100", 3);
  // Slot 7 lies beyond the bar's last index, 5. The hoe has a use, so a wrong refresh would show
  // up as useFunction turning into an array.
  addItem_pos(uiGlobal.PlayerBackpack, "Items_3300", 7, 1);
  EXPECT_EQ(button(0)->itemID, "Items_0100");
  EXPECT_EQ(uiGlobal.useFunction, fw::Value(-1));
}

TEST_F(ItemBar, DigitKeysPickASlotWithTheKeyboardAndNotInThePlayersRoom) {
  ASSERT_NE(makeHud(), nullptr);
  uiGlobal.input_source = InputSource::Keyboard;
  put(3, "Items_2000", 5);
  // Digit n picks index n - 1, so 4 selects slot 3.
  pressKey(vk::digit(4));
  EXPECT_EQ(selected(), 3);
  EXPECT_TRUE(button(3)->selected);
  EXPECT_FALSE(button(0)->selected);
  EXPECT_TRUE(uiGlobal.useFunction.isArray());
  // Q and E are the step verbs' keys, but with the keyboard the digits alone choose the slot.
  pressKey(vk::letter('Q'));
  pressKey(vk::letter('E'));
  EXPECT_EQ(selected(), 3);

  coreGlobal.gamePause = true;
  pressKey(vk::digit(1));
  EXPECT_EQ(selected(), 3) << "the keys wait while the game is paused";
  // The pause is lifted before the room change, so that the room alone explains why digit 2 is
  // ignored there.
  coreGlobal.gamePause = false;

  rt.room_goto(room("room_myroom"));
  frame();
  pressKey(vk::digit(2));
  EXPECT_EQ(selected(), 3);
}

// The same key is pressed with the flag off and then on, which shows that activation is what holds
// it back.
TEST_F(ItemBar, TheHudsActivationStopsTheKeys) {
  obj_HUD* hud = makeHud();
  uiGlobal.input_source = InputSource::Keyboard;
  hud->activation = false;
  pressKey(vk::digit(5));
  EXPECT_EQ(selected(), 0);
  hud->activation = true;
  pressKey(vk::digit(5));
  EXPECT_EQ(selected(), 4);
}

struct StepCase {
  int from;
  bool left, right;
  int to;
};

class SlotWrap : public ::testing::TestWithParam<StepCase> {};

TEST_P(SlotWrap, TheStepVerbsWrapAroundTheSixSlots) {
  EXPECT_EQ(itemBar_stepped(GetParam().from, GetParam().left, GetParam().right), GetParam().to);
}

// Left from 0 goes to 5 and right from 5 goes to 0. With both held the steps cancel out, and this
// holds at the two ends as well.
INSTANTIATE_TEST_SUITE_P(Steps, SlotWrap,
                         ::testing::Values(StepCase{0, true, false, 5}, StepCase{5, false, true, 0},
                                           StepCase{2, true, false, 1}, StepCase{2, false, true, 3},
                                           StepCase{0, true, true, 0}, StepCase{5, true, true, 5}));

TEST_F(ItemBar, AShoulderButtonStepsTheSelectionWithAPad) {
  ASSERT_NE(makeHud(), nullptr);
  uiGlobal.input_source = InputSource::Gamepad;
  devices.padConnect(0, "xbox one");
  frame([&] { devices.padButton(0, fw::input::pad::LeftShoulder, true); });
  EXPECT_EQ(selected(), 5);
  // The left button is let go in a frame of its own before the right one is pressed, so each step
  // comes from a single button. The selection wraps from 0 to 5 and back.
  frame([&] { devices.padButton(0, fw::input::pad::LeftShoulder, false); });
  frame([&] { devices.padButton(0, fw::input::pad::RightShoulder, true); });
  EXPECT_EQ(selected(), 0);
}

TEST_F(ItemBar, AClickPicksASlotAlsoWhileThePauseHolds) {
  ASSERT_NE(makeHud(), nullptr);
  coreGlobal.gamePause = true;
  // Button 1 starts at x = 398 + 84 = 482, and the extra 10 puts the pointer inside it. The
  // pointer moves one frame before the click.
  frame([&] { devices.mouseMove(482 + 10, 644 + 10); });
  frame([&] { devices.mouseButton(1, true); });
  EXPECT_EQ(selected(), 1);
  coreGlobal.gamePause = false;
}

TEST_F(ItemBar, TheHudsEndTakesTheButtonsAndTheRefreshHookAway) {
  obj_HUD* hud = makeHud();
  // The id is kept beforehand, because destroying the HUD empties the list it came from.
  const fw::InstanceId first = uiGlobal.ItemBarButtons.at(0);
  hud->instance_destroy();
  EXPECT_TRUE(uiGlobal.ItemBarButtons.empty());
  EXPECT_FALSE(rt.exists(first));
  // The slot now holds an item with a use, so useFunction staying at -1 shows that the update did
  // nothing.
  uiGlobal.PlayerBackpack[0] = ItemSlot{"Items_3300", 1};
  itemBarButton_update(0);  // no HUD: nothing to refresh, no crash
  EXPECT_EQ(uiGlobal.useFunction, fw::Value(-1));
}

}  // namespace
