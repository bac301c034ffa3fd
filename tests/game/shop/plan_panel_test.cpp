// The day's recipe plan panel and its catalogue, driven with the keys and the pointer in a
// preparation room: opening from the plan and writing it back, the slot keys and the locked
// slot, clearing, what leaving gives back to the room, the catalogue's list and modes, the
// count selector against the backpack, and the guide's two dialogues.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/game/obj_game.hpp"
#include "game/core/persistence/save_file.hpp"
#include "game/shop/plan/plan_tables.hpp"
#include "game/story/story_globals.hpp"
#include "tests/game/shop/plan_world.hpp"

using namespace plantest;
namespace vk = fw::input::vk;

namespace {

// The preparation room's shop buttons and interface root, as far as the panel sees them:
// stand-ins only while the game registers none of its own.
class par_button_beveragesShop : public fw::Instance {
  FW_OBJECT(par_button_beveragesShop, Instance)
 public:
  FW_FIELD(bool, activation, false);
};
class obj_beveragesShop_ui : public fw::Instance {
  FW_OBJECT(obj_beveragesShop_ui, Instance)
 public:
  FW_FIELD(bool, guideUI_selectRecipes, false);
};

class PlanPanelTest : public PlanWorld {
 protected:
  void SetUp() override {
    PlanWorld::SetUp();
    services().openDialogueBox = [this](std::string_view node) { opened.emplace_back(node); };
  }
  // An instance of the room object of that name, or of the stand-in when the game has none.
  template <typename StandIn>
  fw::Instance* roomObject(const char* name) {
    int object = fw::objects().findQuiet(name);
    if (object < 0) object = fw::objects().add<StandIn>();
    return rt.find(rt.instance_create_layer(0, 0, "Instances", object));
  }
  std::string planText() const {
    std::string s;
    for (const fw::Value& v : shopGlobal.optionalRecipe) s += (s.empty() ? "" : " ") + v.debugString();
    return s;
  }
  std::vector<std::string> opened;
};

TEST_F(PlanPanelTest, OpensWithThePlansSlotsAndWritesThemBackWhenLeft) {
  shopGlobal.optionalRecipe = {fw::Value(0), planned("Beverage_Menu_0001", 2), fw::Value(0),
                               planned("Beverage_Menu_0002", 10)};
  const std::string before = planText();
  open();
  ASSERT_TRUE(panel());
  EXPECT_TRUE(coreGlobal.gamePause);
  EXPECT_TRUE(panel()->StateMachine.is(PlanState::activation));
  ASSERT_EQ(planGlobal.buttonList_selectRecipes.size(), 5u);
  EXPECT_FALSE(slot(0)->filled());
  EXPECT_EQ(slot(1)->menuID, "Beverage_Menu_0001");
  EXPECT_EQ(slot(1)->count, 2);
  EXPECT_FALSE(slot(2)->filled());
  EXPECT_EQ(slot(3)->menuID, "Beverage_Menu_0002");
  EXPECT_EQ(slot(3)->count, 10);
  EXPECT_FALSE(slot(4)->usable);

  tap(vk::Escape);
  idle(31);
  EXPECT_FALSE(panel());
  EXPECT_FALSE(catalogue());
  EXPECT_EQ(planText(), before);
  EXPECT_FALSE(coreGlobal.gamePause);
  EXPECT_TRUE(planGlobal.buttonList_selectRecipes.empty());

  // Nothing planned: leaving writes an empty list.
  shopGlobal.optionalRecipe.clear();
  open();
  tap(vk::Escape);
  idle(31);
  EXPECT_TRUE(shopGlobal.optionalRecipe.empty());
}

TEST_F(PlanPanelTest, SlotKeysWrapPastTheLockedSlotWhichThePointerCannotHighlightEither) {
  open();
  auto highlighted = [&] {
    std::vector<int> on;
    for (int i = 0; i < 5; ++i)
      if (slot(i)->hover) on.push_back(i);
    return on;
  };
  tap(vk::Left);  // from nothing to the last usable slot
  EXPECT_EQ(highlighted(), std::vector<int>{3});
  tap(vk::Right);  // and on round to the first
  EXPECT_EQ(highlighted(), std::vector<int>{0});
  EXPECT_EQ(panel()->select_index, 0);
  // The pointer over the locked slot changes nothing; over slot 2 it moves the highlight.
  frame([&] { devices.mouseMove(slot(4)->x + 20, slot(4)->y + 20); });
  EXPECT_EQ(highlighted(), std::vector<int>{0});
  frame([&] { devices.mouseMove(slot(2)->x + 20, slot(2)->y + 20); });
  EXPECT_EQ(highlighted(), std::vector<int>{2});
  EXPECT_EQ(panel()->select_index, 2);
  // A diagonal press moves nothing.
  frame([&] {
    devices.keyDown(vk::Right);
    devices.keyDown(vk::Up);
  });
  frame([&] {
    devices.keyUp(vk::Right);
    devices.keyUp(vk::Up);
  });
  EXPECT_EQ(highlighted(), std::vector<int>{2});
}

TEST_F(PlanPanelTest, ClearingAFilledSlotTakesItOutOfThePlanOnlyWhenThePanelIsLeft) {
  shopGlobal.optionalRecipe = {planned("Beverage_Menu_0001", 2), fw::Value(0), planned("Beverage_Menu_0003", 4)};
  open();
  taps(vk::Right, 3);  // slot 2
  tap('C');
  EXPECT_FALSE(slot(2)->filled());
  EXPECT_EQ(shopGlobal.optionalRecipe.size(), 3u);  // not yet written
  tap(vk::Escape);
  idle(31);
  EXPECT_EQ(planText(), planned("Beverage_Menu_0001", 2).debugString());
}

TEST_F(PlanPanelTest, LeavingUnpausesAndGivesTheShopButtonsBackOnTheirFirstFrame) {
  coreGlobal.Save = std::make_shared<SaveFile>("plan_panel_test");
  auto* game = rt.create<obj_game>(0, 0, "Instances");
  ASSERT_NE(game, nullptr);
  fw::Instance* button = roomObject<par_button_beveragesShop>("par_button_beveragesShop");
  button->setVar("activation", false);
  button->image_index = 5;
  game->pauseable = false;  // the opener cleared it
  open();
  tap(vk::Escape);
  idle(31);
  ASSERT_FALSE(panel());
  EXPECT_FALSE(coreGlobal.gamePause);
  EXPECT_TRUE(game->pauseable);
  EXPECT_TRUE(button->getVar("activation").truthy());
  EXPECT_EQ(button->image_index, 0);
}

TEST_F(PlanPanelTest, TheGuideOpensItsLinesOnceOnOpeningAndOnEveryLeavingWithAPlan) {
  storyGlobal.guide = true;
  hold("Items_0100", 5);
  shopGlobal.UI_beveragesShop = 1;  // the room's shop interface is unlocked: its root stays
  fw::Instance* root = roomObject<obj_beveragesShop_ui>("obj_beveragesShop_ui");
  open();
  EXPECT_EQ(opened, std::vector<std::string>{"BeveragesShop_manager_firstday9"});
  EXPECT_TRUE(root->getVar("guideUI_selectRecipes").truthy());
  tap(vk::Escape);  // an empty plan: no closing line
  idle(31);
  EXPECT_EQ(opened.size(), 1u);

  open();  // the same root: the opening line is not shown again
  openSlot(0);
  tap('F');
  tap(vk::Right);
  tap('F');
  idle(31);
  tap(vk::Escape);
  idle(31);
  EXPECT_EQ(opened, (std::vector<std::string>{"BeveragesShop_manager_firstday9", "BeveragesShop_manager_firstday11"}));

  // From the preparation room's second visit on, neither.
  storyGlobal.guideUI_beveragesShop_2 = true;
  root->setVar("guideUI_selectRecipes", false);
  open();
  tap(vk::Escape);
  idle(31);
  EXPECT_EQ(opened.size(), 2u);
}

// --- the catalogue --------------------------------------------------------------------------

TEST_F(PlanPanelTest, TheCatalogueListsLearnedMilkTeasInTableOrderWithoutTheHouseRecipe) {
  shopGlobal.usableRecipe = {"Beverage_Menu_0003", "Beverage_Menu_0000", "Beverage_Menu_0001", "Beverage_Menu_0002"};
  open();
  openSlot(0);
  ASSERT_TRUE(catalogue());
  EXPECT_EQ(catalogue()->milkTeaList,
            (std::vector<std::string>{"Beverage_Menu_0001", "Beverage_Menu_0002", "Beverage_Menu_0003"}));
  EXPECT_EQ(planGlobal.currentList_selectRecipes, catalogue()->milkTeaList);
  EXPECT_TRUE(panel()->StateMachine.is(PlanState::hide));
  EXPECT_TRUE(catalogue()->activation);  // an empty slot opens in grid mode on the first card
  EXPECT_EQ(shown(), "Beverage_Menu_0001");
  EXPECT_FALSE(slot(0)->hover);  // opening the catalogue clears the panel's highlight
  // Back in grid mode closes it; the slot stays empty and the panel takes input after the slide.
  tap(vk::Escape);
  EXPECT_TRUE(panel()->StateMachine.is(PlanState::hide));
  idle(31);
  EXPECT_TRUE(panel()->StateMachine.is(PlanState::activation));
  EXPECT_FALSE(slot(0)->filled());
  EXPECT_FALSE(slot(0)->selected);
  EXPECT_EQ(shown(), "");
}

TEST_F(PlanPanelTest, PlusOneAndMaxFollowTheBackpackAndConfirmFillsTheSlot) {
  hold("Items_0100", 3);  // three boba: the boba milk tea's only consumable
  open();
  openSlot(1);
  tap('F');  // the first card: count mode
  ASSERT_TRUE(catalogue()->activation_details);
  EXPECT_FALSE(catalogue()->button_confirm.activation);
  taps(vk::Right, 4);
  EXPECT_EQ(catalogue()->count, 3);
  EXPECT_EQ(selectedCard()->maxCount, 0);  // nothing left after three
  ASSERT_GE(catalogue()->ingredientsCount.size(), 4u);
  EXPECT_TRUE(catalogue()->ingredientsCount[0].counted);  // boba sits on the bottom
  EXPECT_EQ(catalogue()->ingredientsCount[0].remaining, 0);
  EXPECT_FALSE(catalogue()->ingredientsCount[2].counted);  // milk is a liquid: "/"
  taps(vk::Left, 3);
  EXPECT_EQ(catalogue()->count, 0);
  EXPECT_FALSE(catalogue()->button_confirm.activation);
  tap(vk::Up);  // Max from 0
  EXPECT_EQ(catalogue()->count, 3);
  EXPECT_TRUE(catalogue()->button_confirm.activation);
  tap('F');
  EXPECT_EQ(slot(1)->menuID, "Beverage_Menu_0001");
  EXPECT_EQ(slot(1)->count, 3);
  EXPECT_LT(slot(1)->pin_index, 1);  // its animations start again
  idle(31);
  EXPECT_TRUE(panel()->StateMachine.is(PlanState::activation));
  tap(vk::Escape);
  idle(31);
  EXPECT_EQ(planText(), "0 " + planned("Beverage_Menu_0001", 3).debugString());
}

// The sequence a player runs most: slot 1, the first card, +1 three times, Max, confirm, Esc.
class PlanSequenceTest : public PlanWorld, public ::testing::WithParamInterface<int> {};

TEST_P(PlanSequenceTest, SlotOnePlansAsManyBobaTeasAsTheBackpackAllowsUpToTen) {
  const int boba = GetParam();
  hold("Items_0100", boba);
  open();
  openSlot(1);
  tap('F');
  taps(vk::Right, 3);
  tap(vk::Up);
  tap('F');
  idle(31);
  tap(vk::Escape);
  idle(31);
  ASSERT_EQ(shopGlobal.optionalRecipe.size(), 2u);
  EXPECT_EQ(shopGlobal.optionalRecipe[0].real(), 0);
  EXPECT_EQ(shopGlobal.optionalRecipe[1].debugString(), planned("Beverage_Menu_0001", std::min(10, boba)).debugString());
}

INSTANTIATE_TEST_SUITE_P(BobaHeld, PlanSequenceTest, ::testing::Values(1, 3, 5, 12, 30));

TEST_F(PlanPanelTest, TheScreensStateIsReachableByName) {
  open();
  openSlot(0);
  const fw::VarRegistry& r = globalRegistry();
  EXPECT_EQ(r.get("currentList_selectRecipes").arr().size(), 3u);
  EXPECT_EQ(r.get("selectedRecipe_selectRecipes").str(), "Beverage_Menu_0001");
  EXPECT_EQ(r.get("buttonList_selectRecipes").arr().size(), 5u);
  EXPECT_EQ(r.get("currentButton_selectRecipes").real(), slot(0)->id().real());
  EXPECT_EQ(r.get("buttonGrid_recipe_selectRecipes").arr()[2].arr()[0].real(), catalogue()->cardAt(2, 0)->id().real());
}

TEST_F(PlanPanelTest, MaxStopsAtTenWithThirtyHeld) {
  hold("Items_0100", 30);
  open();
  openSlot(0);
  tap('F');
  tap(vk::Up);
  EXPECT_EQ(catalogue()->count, 10);
  tap(vk::Right);
  EXPECT_EQ(catalogue()->count, 10);
}

TEST_F(PlanPanelTest, ACardShowsWhatIsLeftAfterTheOtherSlotsAndRefusesARecipeTheyHold) {
  shopGlobal.usableRecipe = learnedUpTo(9);  // 0009 uses boba and coconut jelly once each
  shopGlobal.optionalRecipe = {planned("Beverage_Menu_0001", 2)};
  hold("Items_0100", 5);
  hold("Items_0140", 9);
  open();
  openSlot(1);
  const obj_selectRecipes_menu* m = catalogue();
  // The boba milk tea (slot 0's) and the boba-coconut one (list index 8: the last cell).
  obj_button_selectRecipes_menu* boba = m->cardAt(0, 0);
  obj_button_selectRecipes_menu* both = m->cardAt(2, 2);
  ASSERT_TRUE(boba && both);
  EXPECT_EQ(both->menuID, "Beverage_Menu_0009");
  EXPECT_EQ(both->count, (std::vector<int>{3, 9}));
  EXPECT_EQ(both->maxCount, 3);
  EXPECT_TRUE(boba->inMenu);
  tap('F');  // the selected first card is in slot 0: nothing happens
  EXPECT_FALSE(catalogue()->activation_details);
  // A card whose consumable is missing is grey but can be looked at.
  tap(vk::Right);  // red bean milk tea: no red beans held
  EXPECT_EQ(shown(), "Beverage_Menu_0002");
  EXPECT_FALSE(selectedCard()->unlock);
  tap('F');
  EXPECT_FALSE(catalogue()->activation_details);
}

TEST_F(PlanPanelTest, AFilledSlotOpensCountingItsPlanAndBackEmptiesIt) {
  hold("Items_0100", 10);
  shopGlobal.optionalRecipe = {fw::Value(0), fw::Value(0), planned("Beverage_Menu_0001", 4)};
  open();
  openSlot(2);
  ASSERT_TRUE(catalogue()->activation_details);
  EXPECT_EQ(catalogue()->count, 4);
  EXPECT_TRUE(catalogue()->button_confirm.activation);
  EXPECT_EQ(selectedCard()->maxCount, 6);  // its own old plan is not counted twice
  taps(vk::Left, 4);
  EXPECT_EQ(catalogue()->count, 0);
  EXPECT_FALSE(catalogue()->button_confirm.activation);
  tap(vk::Escape);  // back to the grid, the slot emptied at once, the same card selected
  EXPECT_FALSE(slot(2)->filled());
  EXPECT_FALSE(catalogue()->activation_details);
  EXPECT_TRUE(catalogue()->activation);
  EXPECT_EQ(shown(), "Beverage_Menu_0001");
  tap(vk::Escape);
  idle(31);
  tap(vk::Escape);
  idle(31);
  EXPECT_TRUE(shopGlobal.optionalRecipe.empty()) << planText();
}

TEST_F(PlanPanelTest, AFilledSlotThatCannotBeCountedOpensInGridModeOnItsCardPagedToIt) {
  shopGlobal.usableRecipe = learnedUpTo(12);  // 12 listed: four rows
  shopGlobal.optionalRecipe = {planned("Beverage_Menu_0011", 2)};  // needs red beans, none held
  open();
  openSlot(0);
  const obj_selectRecipes_menu* m = catalogue();
  EXPECT_FALSE(m->activation_details);
  EXPECT_TRUE(m->activation);
  EXPECT_EQ(m->grid.buttonOffset, 1);
  EXPECT_EQ(shown(), "Beverage_Menu_0011");
  ASSERT_TRUE(selectedCard());
  EXPECT_EQ(selectedCard()->menuID, "Beverage_Menu_0011");
  EXPECT_EQ(m->count, 0);
  // It can still be left, and the slot keeps its plan.
  tap(vk::Escape);
  idle(31);
  EXPECT_EQ(slot(0)->menuID, "Beverage_Menu_0011");
}

TEST_F(PlanPanelTest, WheelPagingSelectsTheCardInTheHighlightedCell) {
  shopGlobal.usableRecipe = learnedUpTo(12);
  open();
  openSlot(0);
  // The pointer over the details, one notch down: the top row leaves the view.
  frame([&] { devices.mouseMove(catalogue()->bgX + 600, catalogue()->bgY + 40); });
  wheel(-1);
  const obj_selectRecipes_menu* m = catalogue();
  EXPECT_EQ(m->grid.buttonOffset, 1);
  ASSERT_TRUE(selectedCard());
  EXPECT_EQ(shown(), selectedCard()->menuID);
  EXPECT_EQ(selectedCard()->menuID, "Beverage_Menu_0004");
  // Back up: the recipe is in view again one row lower, still selected.
  wheel(1);
  EXPECT_EQ(m->grid.buttonOffset, 0);
  EXPECT_EQ(shown(), "Beverage_Menu_0004");
  EXPECT_EQ(selectedCard()->menuID, "Beverage_Menu_0004");
}

TEST_F(PlanPanelTest, AnEmptyCatalogueOpensEmptyAndBackClosesIt) {
  shopGlobal.usableRecipe = {"Beverage_Menu_0000"};
  open();
  openSlot(0);
  ASSERT_TRUE(catalogue());
  EXPECT_TRUE(catalogue()->milkTeaList.empty());
  EXPECT_EQ(shown(), "");
  tap('F');
  taps(vk::Down, 2);
  tap(vk::Escape);
  idle(31);
  EXPECT_TRUE(panel()->StateMachine.is(PlanState::activation));
}

TEST_F(PlanPanelTest, BadPlanEntriesAndRecipesWithoutPictureOrPriceAreLeftOutWithADebugLine) {
  coreGlobal.Localdata_BeveragesShop_Menu = std::make_shared<const fw::files::CsvTable>(fw::files::parseCsv(
      "ID,Name,Type,Sprite,Price,Ingredients,Conditions,Describe,Ingredients_Consumables\n"
      "Beverage_Menu_0000,n0,MilkTea,spr_menu_milktea,12,\"Ingredient_0000,,,Ingredient_0001,,,,,,\",,d,\n"
      "Beverage_Menu_0001,n1,MilkTea,spr_menu_milktea_Boba,18,\"Ingredient_0000,Ingredient_0003,,,,,,,,\",,d,Ingredient_0003|\n"
      "Beverage_Menu_0002,n2,MilkTea,,18,\"Ingredient_0000,Ingredient_0004,,,,,,,,\",,d,Ingredient_0004|\n"
      "Beverage_Menu_0003,n3,MilkTea,spr_menu_milktea_CoconutJelly,,\"Ingredient_0000,Ingredient_0005,,,,,,,,\",,d,Ingredient_0005|\n",
      "menu"));
  shopGlobal.optionalRecipe = {planned("Beverage_Menu_0099", 3), planned("Beverage_Menu_0001", 2)};
  fw::log::LogCapture cap;
  open();
  EXPECT_FALSE(slot(0)->filled());
  EXPECT_TRUE(cap.contains("optionalRecipe position 0"));
  EXPECT_EQ(slot(1)->menuID, "Beverage_Menu_0001");
  openSlot(0);
  EXPECT_EQ(catalogue()->milkTeaList, std::vector<std::string>{"Beverage_Menu_0001"});
  EXPECT_TRUE(cap.contains("Beverage_Menu_0002: Sprite is empty"));
  EXPECT_TRUE(cap.contains("Beverage_Menu_0003: Price is empty"));
}

TEST(PlanTables, TheBackpackTestAsksForOneOfEachConsumable) {
  shoptest::loadShopTables();
  uiGlobal.PlayerBackpack = emptyItemSlots(18);
  EXPECT_TRUE(recipe_unlock_selectCount({}));
  EXPECT_FALSE(recipe_unlock_selectCount({"Ingredient_0003"}));
  addItem(uiGlobal.PlayerBackpack, "Items_0100", 1);
  EXPECT_TRUE(recipe_unlock_selectCount({"Ingredient_0003", "Ingredient_0003"}));
  EXPECT_FALSE(recipe_unlock_selectCount({"Ingredient_0003", "Ingredient_0005"}));
  EXPECT_FALSE(recipe_unlock_selectCount({"Ingredient_9999"}));  // no row: no item, none held
  uiGlobal.PlayerBackpack.clear();
}

}  // namespace
