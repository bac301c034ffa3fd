// The day's menu planned in the real game: a new game whose backpack holds seven boba, the
// preparation room, C on the recipe-menu button, the second slot, the first card (boba milk
// tea), +1 three times, Max, confirm, Escape. The plan then holds that recipe in slot 1 for
// as many drinks as the boba allow, the panel is gone and the game runs again.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "flow_fixture.hpp"

using flows::GameRun;
using flows::instancesOf;

namespace {

// The boba the backpack holds in a dump.
double bobaHeld(const fw::Value& dump) {
  double n = 0;
  for (const fw::Value& slot : dump.get("globals").get("PlayerBackpack").arr())
    if (slot.isArray() && slot.arr()[0].str() == "Items_0100") n += slot.arr()[1].real();
  return n;
}

std::string stateOf(const fw::Value& dump, const char* object) {
  auto list = instancesOf(dump, object);
  return list.empty() ? "(none)" : list[0].get("state").str();
}

// The room is reached near frame 140; each step waits out the slide before it.
const char* kScript =
    "10 key press right\n12 key press f\nawait room room_opening\n"
    "+60 set PlayerBackpack [[\"Items_0100\",7],-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1]\n"
    "+1 set guide false\n+1 set UI_beveragesShop 1\n"
    "+1 room room_beveragesShop_0_preparation\n"
    "await room room_beveragesShop_0_preparation\n"
    "+60 key press c\n"                                            // the recipe-menu button
    "+90 key press right\n+4 key press right\n+4 key press f\n"    // slot 1 opens the binder
    "+50 key press f\n"                                            // the first card: count mode
    "+4 key press right\n+4 key press right\n+4 key press right\n"
    "+4 key press up\n+6 key press f\n"                            // Max, confirm
    "+50 key press escape\n";                                      // the menu board is left

class PlanFlow : public flows::SharedRun<PlanFlow> {
 protected:
  static void SetUpTestSuite() {
    std::vector<long> frames;
    for (long f = 150; f <= 560; f += 5) frames.push_back(f);
    startRun("plan", kScript, 560, frames);
  }
};

TEST_F(PlanFlow, TheButtonOpensTheBoardOverAPausedGame) {
  const auto shown = firstFrame([](const fw::Value& d) { return stateOf(d, "obj_selectRecipes") == "activation"; });
  ASSERT_TRUE(shown);
  const fw::Value d = dump(*shown);
  EXPECT_EQ(d.get("room").str(), "room_beveragesShop_0_preparation");
  EXPECT_TRUE(d.get("globals").get("gamePause").truthy());
  EXPECT_EQ(instancesOf(d, "obj_button_selectRecipes").size(), 5u);
  EXPECT_EQ(stateOf(d, "obj_selectRecipes_menu"), "hide");
}

TEST_F(PlanFlow, TheBinderListsTheNewGamesRecipesAndShowsTheFirst) {
  const auto open = firstFrame([](const fw::Value& d) { return stateOf(d, "obj_selectRecipes_menu") == "activation"; });
  ASSERT_TRUE(open);
  const fw::Value g = dump(*open).get("globals");
  const fw::Value list = g.get("currentList_selectRecipes");
  ASSERT_TRUE(list.isArray());
  ASSERT_EQ(list.arr().size(), 3u);
  EXPECT_EQ(list.arr()[0].str(), "Beverage_Menu_0001");
  EXPECT_EQ(g.get("selectedRecipe_selectRecipes").str(), "Beverage_Menu_0001");
  EXPECT_EQ(stateOf(dump(*open), "obj_selectRecipes"), "hide");
}

TEST_F(PlanFlow, LeavingWritesSlotOneForAllTheBobaHeldAndUnpauses) {
  const auto gone = firstFrame([](const fw::Value& d) {
    return d.get("globals").get("optionalRecipe").isArray() && !d.get("globals").get("optionalRecipe").arr().empty() &&
           instancesOf(d, "obj_selectRecipes").empty();
  });
  ASSERT_TRUE(gone);
  const fw::Value g = dump(*gone).get("globals");
  const fw::Array& plan = g.get("optionalRecipe").arr();
  ASSERT_EQ(plan.size(), 2u);
  EXPECT_EQ(plan[0].real(), 0);
  ASSERT_TRUE(plan[1].isArray());
  EXPECT_EQ(plan[1].arr()[0].str(), "Beverage_Menu_0001");
  EXPECT_EQ(bobaHeld(dump(*gone)), 7);
  EXPECT_EQ(plan[1].arr()[1].real(), std::min(10.0, bobaHeld(dump(*gone))));  // Max: every boba held
  EXPECT_FALSE(g.get("gamePause").truthy());
  EXPECT_TRUE(instancesOf(dump(*gone), "obj_selectRecipes_menu").empty());
}

}  // namespace
