// One whole day as a new player plays it, from the title to the next morning, with the keys
// and the mouse (the script only moves the clock on to 26:00): the opening skipped by holding
// F, the arrival's cutscenes, the first morning in the player's room; out through the house,
// the neighbourhood and the business region into the shop's preparation room; the manager's
// lesson in the recipe room (the boba milk tea poured and finished); the day's plan, the shop
// opened, a boba milk tea made at the counter and handed to a waiting guest; the settlement,
// the manager's errand, and the evening in the business region; the night's dungeon at 26:00
// with the view on the night player, a room that shuts and is cleared, the run ended; the
// second morning at home, walking; the save's day; and Continue on the title landing there.
//
// Two stand-ins, both for what the game gives a player over many nights: the shots are made
// stronger (as a passive skill does), and the run is ended with the developer keys' hits.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tests/game/flows/flow_fixture.hpp"

namespace {

std::string repeat(const std::string& line, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += line;
  return s;
}

// Each stage waits for its room; the presses inside a stage are spaced so that each dialogue
// line has finished typing. Space advances a dialogue like Interact and, outside one, only
// rolls, so extra presses do nothing a stage relies on.
std::string wholeDay() {
  std::string s = flows::firstDayToTheBusinessRegion();
  s +=
      // Along the bottom road, up past the fountain, and in through the tea shop's door.
      "await room room_businessRegion\n+30 key down right\n+464 key up right\n+1 key down up\n+170 key up up\n"
      "+1 key down right\n+88 key up right\n+1 key down up\n+100 key up up\n"
      // The manager's welcome, which leads into the recipe room.
      "await room room_beveragesShop_0_preparation\n" + repeat("+40 key press f\n", 6) +
      // The recipe room: the welcome; the cup opens the book; its word; the boba milk tea
      // (second card) made; the station's word.
      "await room room_beveragesShop_bartending_new\n+80 key press f\n" + repeat("+40 key press f\n", 3) +
      "+60 key press right\n+2 key press f\n+90 key press f\n" + repeat("+40 key press f\n", 3) +
      "+60 key press down\n+10 key press down\n+20 key press f\n+90 key press f\n" + repeat("+40 key press f\n", 5) +
      // Two scoops of boba, 200 drops of milk, 320 of black tea; a second to settle; the long F.
      "+60 key press right\n+2 key press z\n+20 key press z\n+20 key press right\n+2 key down z\n+200 key up z\n"
      "+2 key press right\n+2 key down z\n+320 key up z\n+120 key down f\n+90 key up f\n"
      "+60 key press f\n" + repeat("+40 key press f\n", 4) +
      // Back in the preparation room: the manager's word, then the plan (slot 1, its first
      // card, counted up, Max, confirm), and the door sign opens the shop.
      "await room room_beveragesShop_0_preparation\n+60 key press f\n" + repeat("+40 key press f\n", 3) +
      "+60 key press c\n+90 key press right\n+10 key press right\n+10 key press f\n+50 key press f\n"
      "+20 key press right\n+10 key press right\n+10 key press right\n+10 key press up\n+10 key press f\n"
      "+50 key press escape\n+60 key press z\n"
      // The shop: a cup, the boba from the topping box, milk, black tea: a boba milk tea;
      // down to the front counter before the head of the wait line, and handed over.
      "await room room_beveragesShop_0\n+40 key press f\n" + repeat("+20 key press f\n", 3) +
      "+20 key down left\n+68 key up left\n+1 key down up\n+12 key up up\n+5 key press f\n"
      "+5 key down right\n+112 key up right\n+5 key press f\n+30 key press f\n"
      "+10 key down left\n+84 key up left\n+5 key press f\n+5 key down right\n+28 key up right\n+5 key press f\n"
      "+5 key down down\n+30 key up down\n+5 key down left\n+60 key up left\n+450 key press f\n"
      // The day runs out into its settlement; F continues into the preparation room.
      "+13000 key press f\n"
      // The manager's errand (a choice on the way), then out of the door into the evening.
      "await room room_beveragesShop_0_preparation\n" + repeat("+60 key press space\n", 16) +
      "+60 key down right\n+100 key up right\n+1 key down down\n+200 key up down\n"
      "await room room_businessRegion\n" + repeat("+60 key press f\n", 10) +
      // The clock moved on to just before 02:00: the night takes the player into the dungeon.
      "+60 set GameTime 93500\nawait room room_Dungeon\n" + repeat("+60 key press f\n", 12) +
      // Down the south hallway into an open plan with one scapegoat: it shuts; up against its
      // gate; stronger boba, a few steps in, and eight shots right at the goat: cleared; back
      // out through the opened gate.
      "+60 key down s\n+260 key up s\n+30 key down w\n+100 key up w\n+1 set attributePromotion {\"damage\": 20}\n"
      "+1 key down s\n+80 key up s\n+1 mouse move 790 395\n" + repeat("+25 mouse click left\n", 8) +
      "+60 key down w\n+120 key up w\n"
      // The run ends in a death; Interact on the game-over prompt; the second morning's guide,
      // then a walk to the left.
      "+10 set Shortcut true\n" + repeat("+4 key press enter\n", 25) + "+90 key press f\n"
      "await room room_myroom\n" + repeat("+60 key press space\n", 14) + "+60 key down left\n+90 key up left\n";
  return s;
}

constexpr long kFrames = 29000, kEvery = 25;

std::vector<fw::Value> of(const fw::Value& dump, const char* object) { return flows::instancesOf(dump, object); }
bool has(const fw::Value& dump, const char* object) { return !of(dump, object).empty(); }
std::string room(const fw::Value& dump) { return dump.get("room").str(); }
double global(const fw::Value& dump, const char* name) { return dump.get("globals").get(name).real(); }

class WholeDayFlow : public flows::SharedRun<WholeDayFlow> {
 protected:
  static void SetUpTestSuite() {
    std::vector<long> frames;
    for (long f = kEvery; f <= kFrames; f += kEvery) frames.push_back(f);
    startRun("whole_day", wholeDay(), kFrames, frames);
  }
  static std::optional<long> firstIn(const std::string& r, long from = 0) {
    return firstFrame([&](const fw::Value& d) { return room(d) == r; }, from);
  }
};

// The rooms the day passes through, in order, each once where it is entered once.
TEST_F(WholeDayFlow, TheDayPassesThroughItsRoomsInOrder) {
  std::vector<std::string> order;
  for (long f : frames_) {
    const std::string r = room(dump(f));
    if (order.empty() || order.back() != r) order.push_back(r);
  }
  const std::vector<std::string> expected = {
      "room_title",
      "room_parent",
      "room_opening",
      "room_trainstation_cutScenes",
      "room_trainstation",
      "room_busstation_cutScenes",
      "room_businessRegion_cutScenes",
      "room_beveragesShop_0_cutScenes",
      "room_livingroom_1F_cutScenes",
      "room_livingroom_2F_cutScenes",
      "room_myroom",
      "room_livingroom_2F",
      "room_livingroom_1F",
      "room_neighborhood",
      "room_businessRegion",
      "room_beveragesShop_0_preparation",
      "room_beveragesShop_bartending_new",
      "room_beveragesShop_0_preparation",
      "room_beveragesShop_0",
      "room_beveragesShop_0_preparation",
      "room_businessRegion",
      "room_Dungeon",
      "room_myroom",
  };
  // The title and the parent room pass between dumps; compare from the opening on.
  std::vector<std::string> fromOpening(std::find(order.begin(), order.end(), "room_opening"), order.end());
  EXPECT_EQ(fromOpening, std::vector<std::string>(expected.begin() + 2, expected.end()));
}

TEST_F(WholeDayFlow, TheFirstMorningStartsAtHomeOnDayOne) {
  const auto home = firstFrame([](const fw::Value& d) { return room(d) == "room_myroom" && !has(d, "obj_transition"); });
  ASSERT_TRUE(home);
  const fw::Value d = dump(*home);
  EXPECT_EQ(global(d, "GameDays"), 1);
  ASSERT_EQ(of(d, "obj_player").size(), 1u);
  EXPECT_EQ(of(d, "obj_player")[0].get("x").real(), 144);
  EXPECT_EQ(of(d, "obj_player")[0].get("y").real(), 120);
}

// The lesson teaches the boba milk tea; the plan then holds it, and the shop opens on it.
TEST_F(WholeDayFlow, TheLessonAndThePlanOpenTheShopOnBobaMilkTea) {
  const auto kitchen = firstIn("room_beveragesShop_bartending_new");
  ASSERT_TRUE(kitchen);
  const auto finished = firstFrame(
      [](const fw::Value& d) { return room(d) == "room_beveragesShop_bartending_new" && d.get("globals").get("partCount").get("Ingredient_0002").real() >= 260; },
      *kitchen);
  ASSERT_TRUE(finished) << "the black tea poured to the recipe's amount";
  const fw::Value poured = dump(*finished).get("globals").get("partCount");
  EXPECT_GE(poured.get("Ingredient_0003").real(), 6);
  EXPECT_LE(poured.get("Ingredient_0003").real(), 8);
  EXPECT_GE(poured.get("Ingredient_0001").real(), 150);
  EXPECT_LE(poured.get("Ingredient_0001").real(), 260);

  const auto shop = firstIn("room_beveragesShop_0");
  ASSERT_TRUE(shop);
  const fw::Value plan = dump(*shop).get("globals").get("optionalRecipe");
  ASSERT_EQ(plan.arr().size(), 2u);
  EXPECT_EQ(plan.at(1).at(0).str(), "Beverage_Menu_0001");
  EXPECT_GT(plan.at(1).at(1).real(), 0);
}

// A boba milk tea made at the counter and handed to the guest at the head of the wait line:
// paid for, and booked as one drink of the plan's first slot.
TEST_F(WholeDayFlow, OneGuestIsServedABobaMilkTeaAndPays) {
  const auto shop = firstIn("room_beveragesShop_0");
  ASSERT_TRUE(shop);
  const auto made = firstFrame([](const fw::Value& d) { return d.get("globals").get("ingredientSpr").isString() &&
                                                               d.get("globals").get("ingredientSpr").str() == "spr_menu_milktea_Boba"; },
                               *shop);
  ASSERT_TRUE(made) << "cup, boba, milk and black tea make the boba milk tea";
  const double before = global(dump(*shop), "money");
  const auto paid = firstFrame([&](const fw::Value& d) { return global(d, "money") > before; }, *made);
  ASSERT_TRUE(paid);
  EXPECT_EQ(room(dump(*paid)), "room_beveragesShop_0");
  EXPECT_EQ(dump(*paid).get("globals").get("completedRecipes").at(1).real(), 1);
  EXPECT_TRUE(dump(*paid).get("globals").get("carryIngredients").arr().empty());
}

// The day's business closes into one settlement screen, and Interact leads back into the
// preparation room, the day worked.
TEST_F(WholeDayFlow, TheSettlementLeadsBackIntoThePreparationRoom) {
  const auto settled = firstFrame([](const fw::Value& d) { return has(d, "obj_settlement_beveragesShop"); });
  ASSERT_TRUE(settled);
  EXPECT_EQ(room(dump(*settled)), "room_beveragesShop_0");
  const auto back = firstIn("room_beveragesShop_0_preparation", *settled);
  ASSERT_TRUE(back);
  EXPECT_TRUE(dump(*back).get("globals").get("guideUI_offWork").truthy());
  EXPECT_TRUE(dump(*back).get("globals").get("optionalRecipe").arr().empty());
}

// The dungeon is entered at 26:00 from the business region; the view stays on the night
// player as it walks south; a room shuts and is cleared.
TEST_F(WholeDayFlow, TheNightIsEnteredAtTwoWithTheViewOnThePlayerAndARoomIsCleared) {
  const auto night = firstIn("room_Dungeon");
  ASSERT_TRUE(night);
  EXPECT_GE(global(dump(*night), "GameTime"), 93600);
  double startY = -1, farthest = 0;
  int centred = 0;
  bool cleared = false;
  for (long f : frames_) {
    if (f < *night) continue;
    const fw::Value d = dump(f);
    if (room(d) != "room_Dungeon") break;
    const auto players = of(d, "obj_player_dungeonGame");
    if (players.size() != 1) continue;
    const double x = players[0].get("x").real(), y = players[0].get("y").real();
    if (startY < 0) startY = y;
    farthest = std::max(farthest, y - startY);
    const fw::Value& g = d.get("globals");
    const double cx = g.get("_cam_X").real() + g.get("_cam_W").real() / 2;
    const double cy = g.get("_cam_Y").real() + g.get("_cam_H").real() / 2;
    // The view eases after the player: within a few pixels once it stands, never far.
    EXPECT_LT(std::abs(cx - x), 40) << "frame " << f;
    EXPECT_LT(std::abs(cy - (y - 8)), 40) << "frame " << f;
    if (players[0].get("state").str() == "idle" && std::abs(cx - x) < 2 && std::abs(cy - (y - 8)) < 2) ++centred;
    if (global(d, "clearRooms") >= 1) cleared = true;
  }
  EXPECT_GT(farthest, 200) << "the player walked down into the room below the start room";
  EXPECT_GT(centred, 5);
  EXPECT_TRUE(cleared) << "the shut room's goat shot";
}

// The second morning: at home at (144, 120) on day 2 with the clock running, and it walks.
TEST_F(WholeDayFlow, TheNextMorningWakesAtHomeAndWalks) {
  const auto night = firstIn("room_Dungeon");
  ASSERT_TRUE(night);
  const auto home = firstFrame([](const fw::Value& d) { return room(d) == "room_myroom" && !has(d, "obj_transition"); }, *night);
  ASSERT_TRUE(home);
  const fw::Value d = dump(*home);
  EXPECT_EQ(global(d, "GameDays"), 2);
  ASSERT_EQ(of(d, "obj_player").size(), 1u);
  EXPECT_EQ(of(d, "obj_player")[0].get("x").real(), 144);
  EXPECT_EQ(of(d, "obj_player")[0].get("y").real(), 120);
  const fw::Value end = dump(kFrames);
  EXPECT_EQ(room(end), "room_myroom");
  EXPECT_TRUE(end.get("globals").get("timeFlow").truthy());
  // Once its guide is read, the last walk to the left runs it along the floor.
  bool ran = false;
  double first = 0, last = 0;
  for (long f : frames_) {
    if (f < *home) continue;
    const auto players = of(dump(f), "obj_player");
    if (players.size() != 1) continue;
    if (players[0].get("state").str() == "run") {
      if (!ran) first = players[0].get("x").real();
      ran = true;
      last = players[0].get("x").real();
    }
  }
  EXPECT_TRUE(ran) << "the morning's player walks";
  EXPECT_LT(last, first) << "to the left";
  EXPECT_EQ(of(end, "obj_player")[0].get("state").str(), "idle");
}

// The day end saved day 2 with the day's takings; Continue on the title lands there.
TEST_F(WholeDayFlow, TheSaveHoldsTheNextDayAndContinueLandsThere) {
  const std::string file = flows::slurp(run_->storage() / "save.ssave");
  ASSERT_GT(file.size(), 64u);
  const fw::Value body = fw::files::parseJson(std::string_view(file).substr(64), "save");
  ASSERT_TRUE(body.isRecord());
  EXPECT_EQ(body.get("GameDays").real(), 2);
  EXPECT_GT(body.get("Money").real(), 500) << "the guest's payment kept";

  ASSERT_EQ(run_->run("10 key press right\n12 key press right\n14 key press f\n", 120, {120}), 0);
  const fw::Value d = run_->dump(120);
  EXPECT_EQ(room(d), "room_myroom");
  EXPECT_EQ(global(d, "GameDays"), 2);
  ASSERT_EQ(of(d, "obj_player").size(), 1u);
  EXPECT_EQ(of(d, "obj_player")[0].get("x").real(), 144);
  EXPECT_EQ(of(d, "obj_player")[0].get("y").real(), 120);
}

}  // namespace
