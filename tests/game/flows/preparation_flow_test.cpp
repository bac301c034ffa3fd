// The shop's preparation room in the real game: entered from the recipe room's way back, with
// the shop's interface still locked (no buttons) and unlocked (four buttons over the saved
// floor); the open-shop button before any plan (the manager's line) and after 18:30
// (nothing); the day's plan made with the keys (C, slot 1, the first card, +1 three times,
// Max, confirm, Esc); Z into the business day; its settlement, and F back into the room with
// the day marked as worked and the open-shop button locked.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "tests/game/flows/flow_fixture.hpp"

using flows::GameRun;

namespace {

// A new game sent into the preparation room as the recipe room's leave button does.
std::string entering(int unlocked) {
  return "10 key press right\n12 key press f\nawait room room_opening\n"
         "+60 set UI_beveragesShop " + std::to_string(unlocked) +
         "\n+0 set last_room_beveragesShop 21\n+0 set GameTime 36000\n+1 call beveragesShop_back\n"
         "await room room_beveragesShop_0_preparation\n";
}

const char* kDay =
    // The open-shop button before any plan: the manager's line, read to its end.
    "+60 key press z\n+30 key press f\n+20 key press f\n+20 key press f\n+20 key press f\n"
    // After 18:30 the button is locked; then back to the morning.
    "+20 set GameTime 67000\n+2 key press z\n+30 set GameTime 36000\n"
    // The plan: C, slot 1, its first card, +1 three times, Max, confirm, and leave with Esc.
    "+2 key press c\n+90 key press right\n+10 key press right\n+10 key press f\n+50 key press f\n"
    "+20 key press right\n+10 key press right\n+10 key press right\n+10 key press up\n+10 key press f\n"
    "+50 key press escape\n"
    // Open the shop; page through the first day's card in the business room.
    "+60 key press z\nawait room room_beveragesShop_0\n"
    "+40 key press f\n+20 key press f\n+20 key press f\n+20 key press f\n"
    // Nobody is served: the day runs out into its settlement; F continues, then Z again.
    "15400 key press f\n15700 key press z\n";

std::vector<fw::Value> of(const fw::Value& dump, const char* object) { return flows::instancesOf(dump, object); }
bool has(const fw::Value& dump, const char* object) { return !of(dump, object).empty(); }
bool inRoom(const fw::Value& dump) { return dump.get("room").str() == "room_beveragesShop_0_preparation"; }

// The new game's floor: furniture id and centre less the floor's corner (16, 112).
struct Piece {
  const char* id;
  double x, y;
};
const std::array<Piece, 14> kDefaultFloor{{
    {"Furniture_0001", 40, 24},  {"Furniture_0001", 88, 24},  {"Furniture_0001", 136, 24}, {"Furniture_0002", 176, 24},
    {"Furniture_0200", 40, 8},   {"Furniture_0200", 40, 40},  {"Furniture_0200", 88, 8},   {"Furniture_0200", 88, 40},
    {"Furniture_0200", 136, 8},  {"Furniture_0200", 136, 40}, {"Furniture_0200", 168, 8},  {"Furniture_0200", 184, 8},
    {"Furniture_0200", 168, 40}, {"Furniture_0200", 184, 40},
}};

const char* kButtons[] = {"obj_button_beveragesShop_selectRecipes", "obj_button_beveragesShop_startBusiness",
                          "obj_button_beveragesShop_interior", "obj_button_beveragesShop_recipe"};

class PreparationFlow : public flows::SharedRun<PreparationFlow> {
 protected:
  static void SetUpTestSuite() {
    std::vector<long> frames;
    for (long f = 150; f <= 950; f += 10) frames.push_back(f);
    for (long f = 14500; f <= 15900; f += 50) frames.push_back(f);
    startRun("preparation_day", entering(1) + kDay, 15900, frames);
  }
};

TEST_F(PreparationFlow, FourButtonsStandOverTheSavedFloor) {
  const auto arrived = firstFrame(inRoom);
  ASSERT_TRUE(arrived);
  const fw::Value d = dump(*arrived + 30);
  for (const char* b : kButtons) EXPECT_EQ(of(d, b).size(), 1u) << b;
  EXPECT_EQ(of(d, "obj_beveragesShop_ui").size(), 1u);
  const std::vector<fw::Value> pieces = of(d, "obj_furniture_beveragesShop");
  ASSERT_EQ(pieces.size(), kDefaultFloor.size());
  for (const Piece& p : kDefaultFloor) {
    const bool found = std::any_of(pieces.begin(), pieces.end(), [&](const fw::Value& i) {
      return i.get("x").real() == 16 + p.x && i.get("y").real() == 112 + p.y;
    });
    EXPECT_TRUE(found) << p.id << " at " << p.x << ", " << p.y;
  }
  // The camera's view is fixed on the room; the player stands where the trip put it.
  EXPECT_EQ(of(d, "obj_player")[0].get("x").real(), 156);
  EXPECT_EQ(of(d, "obj_player")[0].get("y").real(), 64);
}

TEST_F(PreparationFlow, OpeningBeforeAnyPlanBringsTheManagersLineAndNothingAfterHalfPastSix) {
  const auto line = firstFrame([](const fw::Value& d) { return inRoom(d) && has(d, "obj_textbox"); });
  ASSERT_TRUE(line);
  EXPECT_FALSE(has(dump(*line), "obj_transition"));
  EXPECT_TRUE(dump(*line).get("globals").get("optionalRecipe").arr().empty());
  int late = 0;
  for (long f : frames_) {
    const fw::Value d = dump(f);
    if (!inRoom(d) || d.get("globals").get("GameTime").real() <= 66600) continue;
    ++late;
    EXPECT_FALSE(has(d, "obj_textbox")) << f;
    EXPECT_FALSE(has(d, "obj_transition")) << f;
  }
  EXPECT_GE(late, 2);
}

TEST_F(PreparationFlow, ThePlanHoldsSlotOneCountedUpToTheBobaHeld) {
  const auto planned = firstFrame([](const fw::Value& d) { return !d.get("globals").get("optionalRecipe").arr().empty(); });
  ASSERT_TRUE(planned);
  const fw::Value g = dump(*planned).get("globals");
  double boba = 0;
  for (const fw::Value& slot : g.get("PlayerBackpack").arr())
    if (slot.isArray() && slot.at(0).str() == "Items_0100") boba += slot.at(1).real();
  const fw::Value plan = g.get("optionalRecipe");
  ASSERT_EQ(plan.arr().size(), 2u);
  EXPECT_EQ(plan.at(0).real(), 0);
  EXPECT_EQ(plan.at(1).at(0).str(), "Beverage_Menu_0001");
  EXPECT_EQ(plan.at(1).at(1).real(), std::min(10.0, boba));
  EXPECT_TRUE(g.get("guide_startBusiness").truthy());
  // Z then opens the business day.
  const auto business = firstFrame([](const fw::Value& d) { return d.get("room").str() == "room_beveragesShop_0"; }, *planned);
  ASSERT_TRUE(business);
}

TEST_F(PreparationFlow, TheSettlementLeadsBackWithTheDayWorkedAndTheShopLocked) {
  const auto settled = firstFrame([](const fw::Value& d) { return has(d, "obj_settlement_beveragesShop"); });
  ASSERT_TRUE(settled);
  const auto back = firstFrame([](const fw::Value& d) { return inRoom(d) && !has(d, "obj_transition"); }, *settled);
  ASSERT_TRUE(back);
  const fw::Value d = dump(*back);
  EXPECT_EQ(of(d, "obj_player")[0].get("x").real(), 156);
  EXPECT_EQ(of(d, "obj_player")[0].get("y").real(), 64);
  EXPECT_TRUE(d.get("globals").get("guideUI_offWork").truthy());
  EXPECT_TRUE(d.get("globals").get("optionalRecipe").arr().empty()) << "the settlement empties the plan";
  // Z on the locked open-shop button: no line, no trip.
  const fw::Value end = dump(15900);
  EXPECT_TRUE(inRoom(end));
  EXPECT_FALSE(has(end, "obj_textbox"));
  EXPECT_FALSE(has(end, "obj_transition"));
}

TEST(PreparationLockedFlow, WithTheShopsInterfaceLockedTheRoomHasNoButtons) {
  GameRun run("preparation_locked");
  std::vector<long> frames;
  for (long f = 150; f <= 400; f += 10) frames.push_back(f);
  ASSERT_EQ(run.run(entering(0), 400, frames), 0);
  const fw::Value d = run.dump(400);
  ASSERT_TRUE(inRoom(d));
  for (const char* b : kButtons) EXPECT_FALSE(has(d, b)) << b;
  EXPECT_FALSE(has(d, "obj_beveragesShop_ui"));
  EXPECT_EQ(of(d, "obj_furniture_beveragesShop").size(), kDefaultFloor.size());
}

}  // namespace
