// The recipe room's screens with the real tables: paging the menu, the condition board's
// chimes and enabling delay, learning a recipe and its one toast key, the reset, and what
// bad recipe data does.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.hpp"
#include "engine/files/csv.hpp"
#include "game/drinks/room/menu.hpp"
#include "game/drinks/room/notice.hpp"
#include "game/drinks/room/station.hpp"
#include "game/shop/shop_globals.hpp"
#include "tests/game/drinks/drink_world.hpp"

namespace g = fw::game;
using drinktest::DrinkWorld;

namespace {

// Runs the recipe room's menu, station and controller against the loaded tables or small
// replacement ones. A test enters the room, opens the menu or the station by changing its panel
// state, waits out the slide, and then changes part counts, presses keys or calls methods. The
// selected recipe, the part counts and the button lists are globals that these instances share, so
// most checks read those. Replacement tables go in before the room is entered, and the recipe must
// be chosen before the station opens. The last group watches when the drink's two fluid layers
// stop and resume stepping.
class RecipeRoom : public DrinkWorld {
 protected:
  void SetUp() override {
    DrinkWorld::SetUp();
    // Two recipes count as learned from the start, which lets the learning test tell a new recipe
    // from one already known.
    g::shopGlobal.usableRecipe = {"Beverage_Menu_0000", "Beverage_Menu_0001"};
  }
  // The room as placed: menu, station, controller.
  void enterRoom() {
    rt.start(rt.findRoom("room_beveragesShop_bartending_new"));
    menu = rt.create<g::obj_bartending_menu>(0, 0);
    station = rt.create<g::obj_bartending_makeStation>(0, 0);
    controller = rt.create<g::obj_bartendingController>(0, 0);
    frame();
  }
  void openMenu() {
    menu->StateMachine_menu.change(g::PanelState::moveOut);
    // Thirty-five frames cover the slide. A failed ASSERT returns from this helper only, so the
    // calling test goes on.
    frames(35);
    ASSERT_TRUE(menu->StateMachine_menu.is(g::PanelState::activation));
  }
  // The station open for a recipe, the board fully out.
  void openStation(const char* recipe) {
    // The station fills its shelf and its condition board from this id when it opens, so it has to
    // be in place before the state changes.
    g::drinksGlobal.selectedRecipe = fw::Value(std::string(recipe));
    station->StateMachine_makeStation.change(g::PanelState::moveOut);
    frames(40);
    ASSERT_TRUE(station->StateMachine_makeStation.is(g::PanelState::activation));
  }
  // Writing the count skips the pouring, so a test can stand exactly on a bound or one step beside
  // it.
  void setCount(const char* id, double n) { g::drinksGlobal.partCount.set(id, n); }
  g::obj_bartending_notice* board() { return rt.first<g::obj_bartending_notice>(); }
  g::obj_button_complete* completeButton() { return rt.first<g::obj_button_complete>(); }

  g::obj_bartending_menu* menu = nullptr;
  g::obj_bartending_makeStation* station = nullptr;
  g::obj_bartendingController* controller = nullptr;
};

}  // namespace

// --- paging ------------------------------------------------------------------------------------

struct PagingCase {
  const char* name;
  // The chosen recipe is the offset plus the slot. Three cards show at a time, so 13 recipes give
  // a last offset of 13 - 3 = 10.
  std::vector<char> keys;  // 'd' down, 'u' up
  int offset, slot;
  const char* recipe;
};

class MenuPaging : public RecipeRoom, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(MenuPaging, TheHighlightStaysAndTheListWraps) {
  enterRoom();
  openMenu();
  // Four downs choose slots 0, 1 and 2 and then move the list: offset 1, slot 2, recipe 3. Four
  // ups start at the end with offset 10 and slot 2, climb to slot 0 and then move the list back to
  // offset 9, which shows recipe 9 on the top card.
  for (char k : GetParam().keys) {
    if (k == 'd') menu->pageDown();
    else menu->pageUp();
  }
  EXPECT_EQ(menu->buttonOffset, GetParam().offset);
  EXPECT_EQ(menu->select_index, GetParam().slot);
  EXPECT_EQ(g::drinksGlobal.selectedRecipe.str(), GetParam().recipe);
  // The bar is checked only if one exists, and its page has to follow the list's offset.
  if (auto* bar = rt.get<fw::game::par_scrollable_bar>(menu->bar)) {
    EXPECT_EQ(bar->page, GetParam().offset);
  }
}

// 13 milk teas in the table: the last offset is 10.
INSTANTIATE_TEST_SUITE_P(
    Keys, MenuPaging,
    ::testing::Values(PagingCase{"down_from_nothing_chooses_the_first", {'d'}, 0, 0, "Beverage_Menu_0000"},
                      PagingCase{"up_from_nothing_chooses_the_last_recipe", {'u'}, 10, 2, "Beverage_Menu_0012"},
                      PagingCase{"down_past_the_bottom_card_moves_the_list", {'d', 'd', 'd', 'd'}, 1, 2,
                                 "Beverage_Menu_0003"},
                      PagingCase{"down_on_the_last_recipe_wraps_to_the_top", {'u', 'd'}, 0, 0, "Beverage_Menu_0000"},
                      PagingCase{"up_on_the_top_card_at_offset_zero_wraps_to_the_end", {'d', 'u'}, 10, 2,
                                 "Beverage_Menu_0012"},
                      PagingCase{"up_from_the_top_card_moves_the_list_back", {'u', 'u', 'u', 'u'}, 9, 0,
                                 "Beverage_Menu_0009"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecipeRoom, WithTwoRecipesOnlyTwoCardsExistAndDownWraps) {
  // The juice row is filtered out by its type, leaving two milk teas for three card places. Three
  // downs then choose the first, the second and, by wrapping, the first again, with no empty third
  // card in between.
  g::coreGlobal.Localdata_BeveragesShop_Menu = std::make_shared<const fw::files::CsvTable>(fw::files::parseCsv(
      "ID,Name,Type,Sprite,Ingredients,Conditions\n"
      "Beverage_Menu_0000,a,MilkTea,spr_none,\"Ingredient_0000,Ingredient_0001\",Ingredient_0001:1:2:k|\n"
      "Beverage_Menu_0001,b,Juice,spr_none,,\n"
      "Beverage_Menu_0002,c,MilkTea,spr_none,,\n"));
  enterRoom();
  openMenu();
  EXPECT_EQ(g::drinksGlobal.buttonList_recipe.size(), 2u);
  menu->pageDown();
  menu->pageDown();
  menu->pageDown();
  EXPECT_EQ(menu->select_index, 0);
  EXPECT_EQ(menu->buttonOffset, 0);
  EXPECT_EQ(g::drinksGlobal.selectedRecipe.str(), "Beverage_Menu_0000");
}

TEST_F(RecipeRoom, NoMilkTeaRowOpensAnEmptyMenuThatBackCloses) {
  g::coreGlobal.Localdata_BeveragesShop_Menu = std::make_shared<const fw::files::CsvTable>(
      fw::files::parseCsv("ID,Name,Type\nBeverage_Menu_0000,a,Juice\n"));
  // The line about the missing type is written on entering the room, so the capture starts before
  // that.
  fw::log::LogCapture log;
  enterRoom();
  EXPECT_TRUE(log.contains("MilkTea"));
  openMenu();
  EXPECT_TRUE(g::drinksGlobal.buttonList_recipe.empty());
  // Both directions would have to wrap in a list of length zero, which is the case these two calls
  // cover.
  menu->pageDown();  // nothing to choose, no fault
  menu->pageUp();
  frame([&] { holdKey(27); });  // Esc: Back
  releaseKey(27);
  frames(35);
  EXPECT_TRUE(menu->StateMachine_menu.is(g::PanelState::hide));
}

// --- the board --------------------------------------------------------------------------------------

TEST_F(RecipeRoom, ChimesFollowTheLinesMetAndBreakingOneLowersTheCount) {
  enterRoom();
  openStation("Beverage_Menu_0001");  // pearls 6..8, milk 150..260, tea 260..380
  ASSERT_EQ(g::drinksGlobal.buttonList_notice.size(), 3u);
  struct Step {
    const char* id;
    double n;
    int counter;
    bool all;
  };
  // The bounds are inclusive: milk at 260 and tea at 260 or 380 hold, while tea at 381, pearls at
  // 9 and milk at 149 do not. Each step changes one count and leaves the others, so the counter
  // moves by one, and the complete flag is true only while it stands at 3.
  const Step steps[] = {{"Ingredient_0003", 6, 1, false},   {"Ingredient_0001", 260, 2, false},
                        {"Ingredient_0002", 260, 3, true},   {"Ingredient_0002", 381, 2, false},
                        {"Ingredient_0002", 380, 3, true},   {"Ingredient_0003", 9, 2, false},
                        {"Ingredient_0001", 149, 1, false}};
  for (const Step& s : steps) {
    setCount(s.id, s.n);
    frame();
    EXPECT_EQ(board()->completeNoticCount, s.counter) << s.id << " " << s.n;
    EXPECT_EQ(g::drinksGlobal.bartendingComplete, s.all) << s.id << " " << s.n;
  }
}

TEST_F(RecipeRoom, ALineWithMinimumZeroHoldsAtOnce) {
  // With a minimum of zero an empty cup already meets the line. It must count as met without a
  // single drop being poured, and as the only line it completes the drink.
  g::coreGlobal.Localdata_BeveragesShop_Menu = std::make_shared<const fw::files::CsvTable>(fw::files::parseCsv(
      "ID,Name,Type,Ingredients,Conditions\n"
      "Beverage_Menu_0000,a,MilkTea,\"Ingredient_0000,Ingredient_0001\",Ingredient_0001:0:10:k|\n"));
  enterRoom();
  openStation("Beverage_Menu_0000");
  EXPECT_EQ(board()->completeNoticCount, 1);
  EXPECT_TRUE(g::drinksGlobal.bartendingComplete);
}

TEST_F(RecipeRoom, TheFinishButtonWaitsSixtyUnbrokenFrameUnits) {
  enterRoom();
  openStation("Beverage_Menu_0001");
  auto meet = [&] {
    setCount("Ingredient_0003", 7);
    setCount("Ingredient_0001", 200);
    setCount("Ingredient_0002", 300);
  };
  meet();
  // One frame short of the delay the button must still be off, so that the break on the next line
  // interrupts a nearly finished wait.
  frames(59);
  EXPECT_FALSE(completeButton()->complete);
  setCount("Ingredient_0001", 0);  // one breaks at 59: the delay starts again
  frames(2);  // the line judges after the button steps: the button hears of it a step later
  EXPECT_FALSE(completeButton()->complete);
  // The timer is back at 60, the full delay, so none of the 59 frames already waited are kept.
  EXPECT_DOUBLE_EQ(completeButton()->timer, 60);
  meet();
  // Sixty frames are not quite enough here because the button learns of the met lines one step
  // late. Two more frames cover that step.
  frames(60);
  EXPECT_FALSE(completeButton()->complete);
  frames(2);
  EXPECT_TRUE(completeButton()->complete);
  // A hold released early goes back to nothing.
  frames(30, [&] { holdKey('F'); });
  EXPECT_GT(completeButton()->timer_complete, 0);
  releaseKey('F');
  frame();
  EXPECT_EQ(completeButton()->timer_complete, 0);
}

// --- learning --------------------------------------------------------------------------------------

TEST_F(RecipeRoom, LearningAddsEachNewRecipeButQueuesOnlyTheLastName) {
  enterRoom();
  openStation("Beverage_Menu_0004");
  completeButton()->completeRecipe();
  g::drinksGlobal.selectedRecipe = fw::Value(std::string("Beverage_Menu_0005"));
  completeButton()->completeRecipe();
  // This is a reference to the live list, so the size taken below reflects recipes added after
  // this line as well.
  const auto& learned = g::shopGlobal.usableRecipe;
  EXPECT_NE(std::find(learned.begin(), learned.end(), "Beverage_Menu_0004"), learned.end());
  EXPECT_NE(std::find(learned.begin(), learned.end(), "Beverage_Menu_0005"), learned.end());
  EXPECT_EQ(g::shopGlobal.notic_addRecipe.str(), "beverage_bobo_milktea_name");
  // One already known: nothing added, the queued toast stays as it was.
  const std::size_t before = learned.size();
  g::drinksGlobal.selectedRecipe = fw::Value(std::string("Beverage_Menu_0001"));
  completeButton()->completeRecipe();
  EXPECT_EQ(learned.size(), before);
  EXPECT_EQ(g::shopGlobal.notic_addRecipe.str(), "beverage_bobo_milktea_name");
  frames(45);  // both slide away; the cup is emptied
  EXPECT_TRUE(station->StateMachine_makeStation.is(g::PanelState::hide));
  EXPECT_FALSE(g::drinksGlobal.bartendingComplete);
}

// --- the reset and the shelf ---------------------------------------------------------------------------

TEST_F(RecipeRoom, TheResetEmptiesTheCupClearsBothLayersAndUnselects) {
  enterRoom();
  openStation("Beverage_Menu_0001");
  station->chooseShelf(1);  // milk
  // Twenty frames of pouring put milk in the count and ink in the layer. The two ASSERTs after it
  // make sure there is something to clear, since otherwise the checks after the reset would prove
  // nothing.
  frames(20, [&] { holdKey('Z'); });
  releaseKey('Z');
  ASSERT_GT(g::drinksGlobal.partCount.count("Ingredient_0001"), 0);
  ASSERT_GT(controller->fluidLayer->material(80, 25, 3), 0.1f);
  frame([&] { holdKey('C'); });
  releaseKey('C');
  // One more frame follows the key so that the reset has also reached the fluid layer before its
  // material is sampled at the same point as before.
  frame();
  EXPECT_EQ(g::drinksGlobal.partCount.count("Ingredient_0001"), 0);
  EXPECT_EQ(station->select_index, -1);
  EXPECT_EQ(controller->creatFunction, g::SpawnRoutine::none);
  EXPECT_LT(controller->fluidLayer->material(80, 25, 3), 0.01f);
  for (fw::InstanceId b : g::drinksGlobal.buttonList_ingredient)
    EXPECT_FALSE(rt.find(b)->getVar("selected").truthy());
}

TEST_F(RecipeRoom, AShelfPastSixPlacesKeepsTheFirstSixWithADebugLine) {
  // The recipe names eight ingredients, more than six even if Ingredient_0000 takes no place. The
  // surplus is dropped with a single line, not one for each ingredient.
  g::coreGlobal.Localdata_BeveragesShop_Menu = std::make_shared<const fw::files::CsvTable>(fw::files::parseCsv(
      "ID,Name,Type,Ingredients,Conditions\n"
      "Beverage_Menu_0000,a,MilkTea,\"Ingredient_0000,Ingredient_0001,Ingredient_0002,Ingredient_0003,"
      "Ingredient_0004,Ingredient_0005,Ingredient_0006,Ingredient_0007\",Ingredient_0001:1:2:k|\n"));
  fw::log::LogCapture log;
  enterRoom();
  openStation("Beverage_Menu_0000");
  EXPECT_EQ(g::drinksGlobal.buttonList_ingredient.size(), 6u);
  EXPECT_EQ(log.count("the shelf holds 6"), 1);
}

struct BadConditionCase {
  const char* name;
  // A condition reads as four fields parted by colons, the ingredient, its minimum, its maximum
  // and a text key, and ends with a bar.
  const char* cell;
  const char* fragment;
};

class BadConditions : public RecipeRoom, public ::testing::WithParamInterface<BadConditionCase> {};

// A bad condition still gets its line on the board, so the player's recipe stays visibly
// unfinished instead of becoming easier by losing a condition.
TEST_P(BadConditions, OneDebugLineAndALineThatNeverHolds) {
  g::coreGlobal.Localdata_BeveragesShop_Menu = std::make_shared<const fw::files::CsvTable>(fw::files::parseCsv(
      std::string("ID,Name,Type,Ingredients,Conditions\nBeverage_Menu_0000,a,MilkTea,\"Ingredient_0000,"
                  "Ingredient_0001\",\"") +
      GetParam().cell + "\"\n"));
  fw::log::LogCapture log;
  enterRoom();
  openStation("Beverage_Menu_0000");
  EXPECT_EQ(log.count(GetParam().fragment), 1);
  ASSERT_EQ(g::drinksGlobal.buttonList_notice.size(), 1u);
  // Five lies between the 1 and 9 that the cells give, so a line that was read in spite of its
  // error would be met here and fail the test.
  setCount("Ingredient_0001", 5);
  frames(3);
  EXPECT_FALSE(rt.find(g::drinksGlobal.buttonList_notice[0])->getVar("complete").truthy());
  EXPECT_FALSE(g::drinksGlobal.bartendingComplete);
}

// Each cell breaks one thing: the first lacks its fourth field, the second has a word for its
// minimum, and the third is well formed but names an ingredient without a row.
INSTANTIATE_TEST_SUITE_P(
    Cells, BadConditions,
    ::testing::Values(BadConditionCase{"short_of_four_fields", "Ingredient_0001:1:9|", "four wanted"},
                      BadConditionCase{"bounds_not_numbers", "Ingredient_0001:one:9:k|", "not numbers"},
                      BadConditionCase{"unknown_ingredient", "Ingredient_0099:1:9:k|", "no ingredient row"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecipeRoom, ARecipeIdThatIsNoRowOpensAnEmptyStationWithADebugLine) {
  fw::log::LogCapture log;
  enterRoom();
  openStation("Beverage_Menu_9999");
  EXPECT_TRUE(g::drinksGlobal.buttonList_ingredient.empty());
  EXPECT_TRUE(g::drinksGlobal.buttonList_notice.empty());
  // At least one line is asked for, not exactly one, so the test does not depend on how many parts
  // of the room look the recipe up.
  EXPECT_GE(log.count("no recipe row Beverage_Menu_9999"), 1);
}

// --- the fluid layers at rest ------------------------------------------------------------------------

// What wakes the drink's two layers once they rest under the open station's empty cup, and
// whether they rest again a second later. A pour paints ink, which keeps the ink layer
// stepping and leaves the stirring layer nothing to carry.
enum class Disturbance { pour, topping, reset, cupSlidesIn, cupSlidesOut, springBox };

struct WakeCase {
  const char* name;
  Disturbance cause;
  // The last flag stands for both layers resting again within the wait, which a pour prevents by
  // keeping the ink moving.
  bool inkWakes, stirWakes, inkRestsAgain;
};

class DrinkLayersWake : public RecipeRoom, public ::testing::WithParamInterface<WakeCase> {
 protected:
  // Frames until both layers rest (at most five seconds); whether they do.
  bool bothRest() {
    // Three hundred frames are five seconds at 60 a second. The loop ends early once both layers
    // rest, so only a layer that stays awake costs the full wait.
    for (int i = 0; i < 300 && !(controller->fluidLayer->resting() && controller->fluidLayer_2->resting()); ++i)
      frame();
    return controller->fluidLayer->resting() && controller->fluidLayer_2->resting();
  }
  void disturb(Disturbance d) {
    switch (d) {
      case Disturbance::pour:
        station->chooseShelf(1);  // milk
        frame([&] { holdKey('Z'); });
        releaseKey('Z');
        return;
      case Disturbance::topping:
        station->chooseShelf(0);  // pearls: three to a press
        frame([&] { holdKey('Z'); });
        releaseKey('Z');
        return;
      case Disturbance::reset:
        frame([&] { holdKey('C'); });
        releaseKey('C');
        return;
      case Disturbance::cupSlidesIn:
        // The whole slide is played out here, so the check that follows sees the layers right
        // after the cup has gone and not while it still moves.
        station->StateMachine_makeStation.change(g::PanelState::moveIn);
        for (int i = 0; i < 120 && !station->StateMachine_makeStation.is(g::PanelState::hide); ++i) frame();
        ASSERT_TRUE(station->StateMachine_makeStation.is(g::PanelState::hide));
        return;
      case Disturbance::cupSlidesOut:
        station->StateMachine_makeStation.change(g::PanelState::moveIn);
        for (int i = 0; i < 120 && !station->StateMachine_makeStation.is(g::PanelState::hide); ++i) frame();
        // Closing the station disturbs the layers too. They have to settle again first, or the
        // wake that is measured could come from the slide in and not from the slide out.
        ASSERT_TRUE(bothRest());
        station->StateMachine_makeStation.change(g::PanelState::moveOut);
        return;
      case Disturbance::springBox:
        // Space drops the box only while Shortcut is on. The flag is switched off again at once so
        // that it does not affect later frames or tests.
        g::coreGlobal.Shortcut = true;
        frame([&] { holdKey(fw::input::vk::Space); });
        releaseKey(fw::input::vk::Space);
        g::coreGlobal.Shortcut = false;
        return;
    }
  }
};

TEST_P(DrinkLayersWake, ARestingLayerIsNotSteppedUntilTheDrinkIsDisturbed) {
  const WakeCase& c = GetParam();
  enterRoom();
  openStation("Beverage_Menu_0001");
  fw::fluid::FluidLayer& ink = *controller->fluidLayer;
  fw::fluid::FluidLayer& stir = *controller->fluidLayer_2;
  // The layers start out awake from the opening of the station, so the test first waits until both
  // are at rest.
  ASSERT_TRUE(bothRest());
  long inkSteps = ink.steps(), stirSteps = stir.steps();
  // The step counters show that no step was taken. The copied velocity bytes also show that
  // nothing else wrote to the field during the thirty frames.
  const std::vector<std::uint8_t> still = ink.fieldBytes(fw::fluid::Field::Velocity);
  frames(30);
  EXPECT_EQ(ink.steps(), inkSteps);
  EXPECT_EQ(stir.steps(), stirSteps);
  EXPECT_EQ(ink.fieldBytes(fw::fluid::Field::Velocity), still);

  disturb(c.cause);
  // The counters are read again because disturb runs frames of its own. Only the one frame after
  // it decides which layers count as awake.
  inkSteps = ink.steps();
  stirSteps = stir.steps();
  frame();
  EXPECT_EQ(ink.steps() > inkSteps, c.inkWakes);
  EXPECT_EQ(stir.steps() > stirSteps, c.stirWakes);
  // With the frame above this makes 28, just inside the half second of 30 frames during which the
  // ink layer must stay awake. The stirring layer is left out because a pour does not wake it.
  frames(27);
  EXPECT_FALSE(ink.resting());  // not within the half second after the disturbance
  EXPECT_EQ(bothRest(), c.inkRestsAgain);
  EXPECT_TRUE(stir.resting());
}

// The pour is the exception in this table. It leaves the stirring layer asleep and keeps the ink
// layer stepping past the five-second wait, while the other causes wake both layers and let both
// settle again.
INSTANTIATE_TEST_SUITE_P(
    Causes, DrinkLayersWake,
    ::testing::Values(WakeCase{"a_pour", Disturbance::pour, true, false, false},
                      WakeCase{"a_topping_drop", Disturbance::topping, true, true, true},
                      WakeCase{"the_reset", Disturbance::reset, true, true, true},
                      WakeCase{"the_cup_sliding_in", Disturbance::cupSlidesIn, true, true, true},
                      WakeCase{"the_cup_sliding_out", Disturbance::cupSlidesOut, true, true, true},
                      WakeCase{"a_box_of_spring_drops", Disturbance::springBox, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });
