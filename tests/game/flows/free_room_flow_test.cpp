// The story's free drink-making evening played through: the manager's scene started by its
// dialogue function and read through with F, the back room's shelf of the player's
// ingredients, milk and black tea put on the first two coasters with the keys, the cup
// opened, both poured, a long F that is too early to count, more milk, and the long F that
// judges the drink and takes the story back to the shop, where the scene after it plays.
#include <algorithm>
#include <optional>

#include "flow_fixture.hpp"

using flows::GameRun;
using flows::instancesOf;

namespace {

constexpr long kFirst = 1500, kLast = 3000, kEvery = 10;

std::string script() {
  std::string s =
      "10 key press right\n12 key press f\nawait room room_opening\n"
      "+60 call start_cutscene [\"bartending_free\", \"0\", \"room_beveragesShop_0_cutScenes\"]\n"
      "await room room_beveragesShop_0_cutScenes\n";
  // Through the manager's scene: the presses outlast it, then the room is awaited.
  for (int i = 0; i < 150; ++i) s += "+10 key press f\n";
  s += "await room room_beveragesShop_bartending_free\n"
       "+60 key press right\n+10 key press f\n"   // milk onto the first coaster
       "+10 key press down\n+10 key press f\n"    // black tea onto the second
       "+10 key press right\n+10 key press f\n"   // the cup: the station opens
       "+40 key press up\n+5 key down z\n+200 key up z\n"       // milk
       "+5 key press right\n+5 key down z\n+250 key up z\n"     // black tea
       "+30 key down f\n+70 key up f\n"                         // under 500 drops: nothing
       "+10 key press up\n+5 key down z\n+150 key up z\n"       // milk again
       "+20 key down f\n+70 key up f\n";                        // judged
  return s;
}

std::string stationState(const fw::Value& d) {
  auto s = instancesOf(d, "obj_bartending_makeStation_free");
  return s.empty() ? "" : s[0].get("state").str();
}

double part(const fw::Value& d, const char* id) { return d.get("globals").get("partCount").get(id).real(); }

double cell(const fw::Value& d, int x, int y) {
  return d.get("globals").get("button_ingredient_free").arr()[static_cast<std::size_t>(x)].arr()[static_cast<std::size_t>(y)].real();
}

}  // namespace

TEST(FreeRoomFlow, TheEveningDrinkIsMadeJudgedAndTheStoryGoesOn) {
  GameRun run("free_room");
  std::vector<long> frames;
  for (long f = kFirst; f <= kLast; f += kEvery) frames.push_back(f);
  ASSERT_EQ(run.run(script(), kLast + 1, frames), 0);
  std::vector<fw::Value> dumps;
  for (long f : frames) dumps.push_back(run.dump(f));
  auto first = [&](auto pred) -> std::optional<std::size_t> {
    for (std::size_t i = 0; i < dumps.size(); ++i)
      if (pred(dumps[i])) return i;
    return std::nullopt;
  };

  // The shelf as the room is entered: nine tiles, (2, 1) empty, the cup in (6, 3).
  const auto in = first([](const fw::Value& d) {
    return d.get("room").str() == "room_beveragesShop_bartending_free" && !instancesOf(d, "obj_transition").size();
  });
  ASSERT_TRUE(in.has_value());
  const fw::Value& shelf = dumps[*in];
  EXPECT_EQ(instancesOf(shelf, "obj_button_ingredient_free").size(), 9u);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(cell(shelf, x, y) == 0, x == 2 && y == 1) << x << "," << y;
  EXPECT_EQ(cell(shelf, 6, 3), instancesOf(shelf, "obj_buttonCup_free")[0].get("id").real());
  for (int x = 0; x < 6; ++x) EXPECT_EQ(cell(shelf, x, 3), 0);
  const double milk = cell(shelf, 0, 0), tea = cell(shelf, 1, 0);

  // The station opens with milk and black tea on the first two coasters.
  const auto open = first([](const fw::Value& d) { return stationState(d) == "activation"; });
  ASSERT_TRUE(open.has_value());
  EXPECT_EQ(cell(dumps[*open], 0, 3), milk);
  EXPECT_EQ(cell(dumps[*open], 1, 3), tea);
  EXPECT_EQ(cell(dumps[*open], 6, 3), 0);  // the cup is at the station

  // Both poured; the first long F comes at 450 drops and judges nothing.
  const auto poured = first([](const fw::Value& d) {
    return part(d, "Ingredient_0001") == 200 && part(d, "Ingredient_0002") == 250;
  });
  ASSERT_TRUE(poured.has_value());
  for (std::size_t i = *poured; i < dumps.size() && part(dumps[i], "Ingredient_0001") < 201; ++i) {
    EXPECT_EQ(stationState(dumps[i]), "activation") << frames[i];
    EXPECT_TRUE(dumps[i].get("globals").get("bartending_free_condition_result").arr().empty()) << frames[i];
  }

  // The finished hold judges the drink of that frame and closes the station.
  const auto judged = first([](const fw::Value& d) { return stationState(d) == "moveIn"; });
  ASSERT_TRUE(judged.has_value());
  const fw::Value& j = dumps[*judged];
  const double m = part(j, "Ingredient_0001"), t = part(j, "Ingredient_0002"), jelly = part(j, "Ingredient_0005");
  ASSERT_GE(m + t, 500);
  const double share = t / (m + t);
  const std::string teaVerdict = share < 0.1 ? "<" : share > 0.4 ? ">" : "==";
  const std::string jellyVerdict = jelly < 6 ? "<" : jelly > 9 ? ">" : "==";
  const fw::Value& verdicts = j.get("globals").get("bartending_free_condition_result");
  ASSERT_EQ(verdicts.arr().size(), 2u);
  EXPECT_EQ(verdicts.arr()[0].str(), teaVerdict);
  EXPECT_EQ(verdicts.arr()[1].str(), jellyVerdict);

  // The wipe takes the story back to the shop, where the scene after the drink plays.
  const auto back = first([](const fw::Value& d) {
    return d.get("room").str() == "room_beveragesShop_0_cutScenes" && instancesOf(d, "obj_textbox").size() == 1;
  });
  ASSERT_TRUE(back.has_value());
  EXPECT_GT(*back, *judged);
  const fw::Value& step = dumps[*back].get("globals").get("cutScenrs_current");
  ASSERT_TRUE(step.isArray() && !step.arr().empty());
  const auto& actions = step.arr()[0].arr();
  EXPECT_EQ(actions[0].str(), "cutscene_character_creat");  // the second step opens on its characters
  EXPECT_TRUE(std::any_of(actions.begin(), actions.end(),
                          [](const fw::Value& a) { return a.str() == "cutscene_room_change"; }));
  EXPECT_EQ(dumps[*back].get("globals").get("cutScenrs_current_key").str(), "bartending_free");
  // Only the one town player comes back from the room.
  EXPECT_LE(instancesOf(dumps.back(), "obj_player").size(), 1u);
}
