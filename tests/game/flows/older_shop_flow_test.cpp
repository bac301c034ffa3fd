// The shop as it was, in the real game: a new game sent by the script's `room` into the older
// business room, whose controller makes the six earlier guests in turn at its door, each
// walking its own way in; and the older preparation room behind the business region's
// older door, with its five chairs and the earlier recipe plan open on arrival.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tests/game/flows/flow_fixture.hpp"

namespace {

const char* kOlderShop =
    "10 key press right\n12 key press f\nawait room room_opening\n+1 set GameDays 2\n"
    "+1 room room_beveragesShop\n";

struct Sighting {
  long frame;
  double x, y;
  std::string state;
};

class OlderShopFlow : public flows::SharedRun<OlderShopFlow> {
 protected:
  static void SetUpTestSuite() {
    std::vector<long> frames;
    for (long f = 20; f <= 2400; f += 10) frames.push_back(f);
    startRun("older_shop", kOlderShop, 2400, frames);
    // Each guest by its instance id: where and in which state it was seen, in frame order.
    for (long f : frames_) {
      const fw::Value d = dump(f);
      if (d.get("room").str() != "room_beveragesShop") continue;
      for (const fw::Value& i : d.get("instances").arr()) {
        const std::string object = i.get("object").str();
        if (object.rfind("obj_beveragesShop_customer", 0) != 0) continue;
        const long id = static_cast<long>(i.get("id").real());
        if (!seen_.count(id)) order_.push_back({id, object});
        seen_[id].push_back({f, i.get("x").real(), i.get("y").real(), i.get("state").str()});
      }
    }
  }
  // The first guest of the object to come in.
  static const std::vector<Sighting>& first(const std::string& object) {
    for (const auto& [id, name] : order_)
      if (name == object) return seen_[id];
    static const std::vector<Sighting> none;
    return none;
  }
  static inline std::vector<std::pair<long, std::string>> order_;
  static inline std::map<long, std::vector<Sighting>> seen_;
};

TEST_F(OlderShopFlow, TheSixEarlierGuestsComeInTurnAtTheDoor) {
  std::vector<std::string> objects;
  for (const auto& [id, name] : order_) objects.push_back(name);
  ASSERT_GE(objects.size(), 6u);
  objects.resize(6);
  EXPECT_EQ(objects, (std::vector<std::string>{"obj_beveragesShop_customer1", "obj_beveragesShop_customer2",
                                               "obj_beveragesShop_customer3", "obj_beveragesShop_customer4",
                                               "obj_beveragesShop_customer5", "obj_beveragesShop_customer6"}));
  // Seen within ten frames of being made at (260, 212): no more than 5 px from it.
  for (const auto& [id, name] : order_) {
    const Sighting& s = seen_[id].front();
    EXPECT_LE(std::hypot(s.x - 260, s.y - 212), 5.01) << name << " at frame " << s.frame;
  }
}

TEST_F(OlderShopFlow, TheFirstWalksWholePixelsAtThreeTenthsAStepTowardTheCounterCorner) {
  const auto& one = first("obj_beveragesShop_customer1");
  ASSERT_GE(one.size(), 4u);
  double before = 1e9;
  for (std::size_t k = 0; k < 4; ++k) {
    const Sighting& s = one[k];
    EXPECT_EQ(s.state, "enter");
    EXPECT_EQ(s.x, std::floor(s.x)) << s.frame;
    EXPECT_EQ(s.y, std::floor(s.y)) << s.frame;
    const double d = std::hypot(s.x - 256, s.y - 176);
    if (k > 0) {
      EXPECT_NEAR(before - d, 3, 1.5) << s.frame;  // ten steps of 0.3 px
    }
    before = d;
  }
}

TEST_F(OlderShopFlow, ThePathTestWalksToItsEndAndIsGone) {
  const auto& two = first("obj_beveragesShop_customer2");
  ASSERT_GE(two.size(), 3u);
  const double start = std::hypot(two[0].x - 100, two[0].y - 112), next = std::hypot(two[1].x - 100, two[1].y - 112);
  EXPECT_NEAR(start - next, 5, 0.6);  // ten steps of 0.5 px
  EXPECT_NEAR(two.back().x, 100, 5);
  EXPECT_NEAR(two.back().y, 112, 5);
  EXPECT_LT(two.back().frame, 2400);  // gone before the run ends
}

TEST_F(OlderShopFlow, TheFourthAndFifthWalkUpTheDoorColumnHalfAPixelAStep) {
  for (const char* object : {"obj_beveragesShop_customer4", "obj_beveragesShop_customer5"}) {
    const auto& g = first(object);
    ASSERT_GE(g.size(), 3u) << object;
    EXPECT_EQ(g[0].state, "enter") << object;
    EXPECT_EQ(g[1].x, 260) << object;
    EXPECT_NEAR(g[0].y - g[1].y, 5, 0.01) << object;
  }
}

TEST_F(OlderShopFlow, TheSixthGoesStraightToTheOrderLine) {
  const auto& six = first("obj_beveragesShop_customer6");
  ASSERT_FALSE(six.empty());
  EXPECT_EQ(six.front().state, "queue_order");
  for (const Sighting& s : six) EXPECT_NE(s.state, "ready");
}

// The earlier plan opens with the room; slot 0 clicked, Down, F, Right, Right, F and F plan
// two of the first milk tea.
TEST(OlderPreparationFlow, TheRoomBehindTheOlderDoorHasItsChairsAndTheEarlierPlan) {
  flows::GameRun run("older_preparation");
  ASSERT_EQ(run.run("10 key press right\n12 key press f\nawait room room_opening\n+1 set GameDays 2\n"
                    "+1 room room_beveragesShop_preparation\nawait room room_beveragesShop_preparation\n"
                    "+59 mouse move 268 346\n+1 mouse down left\n+1 mouse up left\n+1 mouse move 1270 710\n"
                    "+30 key press down\n+5 key press f\n+35 key press right\n+5 key press right\n"
                    "+5 key press f\n+35 key press f\n",
                    400, {60, 390}),
            0);
  const fw::Value open = run.dump(60);
  EXPECT_EQ(open.get("room").str(), "room_beveragesShop_preparation");
  EXPECT_EQ(flows::instancesOf(open, "obj_chair").size(), 5u);
  EXPECT_EQ(flows::instancesOf(open, "obj_selectRecipes").size(), 1u);
  const fw::Value planned = run.dump(390);
  EXPECT_EQ(planned.get("globals").get("optionalRecipe").debugString(), "[[\"Beverage_Menu_0001\",2]]");
  EXPECT_TRUE(flows::instancesOf(planned, "obj_selectRecipes").empty());
}


// The player's own way in and out: along the business region's bottom road and up to the older
// door east of the tea shop's, on the first day; in the room behind it the earlier plan opens
// at once and is completed, with no word of the first day's lesson after it (that belongs to
// the shop's own preparation room); then down through the door at the bottom right, back out
// to (562, 448).
TEST(OlderPreparationFlow, ReachedThroughTheBusinessRegionsOlderDoorAndLeftTheSameWay) {
  flows::GameRun run("older_preparation_door");
  const std::string script =
      flows::firstDayToTheBusinessRegion() +
      "await room room_businessRegion\n+30 key down right\n+464 key up right\n+1 key down up\n+170 key up up\n"
      "+1 key down right\n+140 key up right\n+1 key down up\n+100 key up up\n"
      "await room room_beveragesShop_preparation\n+59 mouse move 268 346\n+1 mouse down left\n+1 mouse up left\n"
      "+1 mouse move 1270 710\n+30 key press down\n+5 key press f\n+35 key press right\n+5 key press right\n"
      "+5 key press f\n+35 key press f\n+20 key down down\n+60 key up down\n";
  std::vector<long> frames;
  for (long f = 5000; f <= 5800; f += 10) frames.push_back(f);
  ASSERT_EQ(run.run(script, 5800, frames), 0);
  long inside = 0, planned = 0, outside = 0;
  for (long f : frames) {
    const fw::Value d = run.dump(f);
    const std::string room = d.get("room").str();
    if (room == "room_beveragesShop_preparation") {
      if (!inside) inside = f;
      EXPECT_TRUE(flows::instancesOf(d, "obj_textbox").empty()) << "frame " << f;
      if (!planned && flows::instancesOf(d, "obj_selectRecipes").empty()) planned = f;
    } else if (room == "room_businessRegion" && inside && !outside) {
      outside = f;
      const auto players = flows::instancesOf(d, "obj_player");
      ASSERT_EQ(players.size(), 1u);
      EXPECT_NEAR(players[0].get("x").real(), 562, 2);
      EXPECT_NEAR(players[0].get("y").real(), 448, 2);
      EXPECT_EQ(d.get("globals").get("optionalRecipe").debugString(), "[[\"Beverage_Menu_0001\",2]]");
    }
  }
  EXPECT_GT(inside, 0) << "the older door did not lead into the older preparation room";
  EXPECT_GT(planned, inside) << "the earlier plan was not completed";
  EXPECT_GT(outside, planned) << "the player did not leave by the room's door";
}

}  // namespace
