// The older plan board in the real game: a new game whose backpack holds seven boba enters the
// shop's older preparation room, where the board opens by itself; a click on the first slot
// opens the binder, Down chooses the first card (boba milk tea), F brings out the amount
// drawer, Right twice makes it 2, F puts it on the board and F there writes the day's plan.
#include <string>
#include <vector>

#include "flow_fixture.hpp"

using flows::GameRun;
using flows::instancesOf;

namespace {

std::string stateOf(const fw::Value& dump, const char* object) {
  auto list = instancesOf(dump, object);
  return list.empty() ? "(none)" : list[0].get("state").str();
}

const char* kScript =
    "10 key press right\n12 key press f\nawait room room_opening\n"
    "+60 set PlayerBackpack [[\"Items_0100\",7],-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1]\n"
    "+1 set guide false\n"
    "+1 room room_beveragesShop_preparation\n"
    "await room room_beveragesShop_preparation\n"
    "+60 mouse move 268 346\n+1 mouse click left\n+2 mouse move 1270 710\n"  // slot 0 opens the binder
    "+45 key press down\n+4 key press f\n"                                    // the first card, its drawer
    "+45 key press right\n+4 key press right\n+4 key press f\n"              // 2, onto the board
    "+45 key press f\n";                                                      // the plan is written

class OlderPlanFlow : public flows::SharedRun<OlderPlanFlow> {
 protected:
  static void SetUpTestSuite() {
    std::vector<long> frames;
    for (long f = 150; f <= 600; f += 5) frames.push_back(f);
    startRun("older_plan", kScript, 600, frames);
  }
};

TEST_F(OlderPlanFlow, TheRoomOpensTheOlderBoardAtOnce) {
  const auto shown = firstFrame([](const fw::Value& d) {
    return d.get("room").str() == "room_beveragesShop_preparation" && stateOf(d, "obj_selectRecipes") == "activation";
  });
  ASSERT_TRUE(shown);
  const fw::Value d = dump(*shown);
  EXPECT_EQ(instancesOf(d, "obj_button_selectRecipes_old").size(), 5u);
  EXPECT_EQ(instancesOf(d, "obj_button_selectRecipes_complete").size(), 1u);
  EXPECT_TRUE(instancesOf(d, "obj_button_selectRecipes").empty());
  EXPECT_EQ(stateOf(d, "obj_selectRecipes_menu_old"), "hide");
  EXPECT_EQ(instancesOf(d, "obj_chair").size(), 5u);
}

TEST_F(OlderPlanFlow, TheSlotOpensTheBinderAndItsDrawerTakesTheCount) {
  const auto open = firstFrame([](const fw::Value& d) { return stateOf(d, "obj_selectRecipes_menu_old") == "activation"; });
  ASSERT_TRUE(open);
  EXPECT_EQ(stateOf(dump(*open), "obj_selectRecipes"), "hide");
  const auto drawer = firstFrame([](const fw::Value& d) { return stateOf(d, "obj_button_selectCount_old") == "activation"; });
  ASSERT_TRUE(drawer);
  EXPECT_EQ(dump(*drawer).get("globals").get("selectedRecipe_selectRecipes").str(), "Beverage_Menu_0001");
}

TEST_F(OlderPlanFlow, TheCompleteKeyWritesTheSlotsRecord) {
  const auto gone = firstFrame([](const fw::Value& d) {
    const fw::Value plan = d.get("globals").get("optionalRecipe");
    return plan.isArray() && !plan.arr().empty();
  });
  ASSERT_TRUE(gone);
  const fw::Value planned = dump(*gone).get("globals").get("optionalRecipe");
  const fw::Array& plan = planned.arr();
  ASSERT_EQ(plan.size(), 1u);
  ASSERT_TRUE(plan[0].isArray());
  EXPECT_EQ(plan[0].arr()[0].str(), "Beverage_Menu_0001");
  EXPECT_EQ(plan[0].arr()[1].real(), 2);
}

}  // namespace
