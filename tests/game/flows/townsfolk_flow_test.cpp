#include <cmath>

#include "flow_fixture.hpp"

using flows::GameRun;

namespace {

// A new game, the opening skipped by the developer day-end key from the given day number.
std::string dayStartingScript(int dayBefore) {
  return "10 key press right\n12 key press f\nawait room room_opening\n+1 set GameDays " + std::to_string(dayBefore) +
         "\n+1 set Shortcut true\n+1 key press t\n";
}

fw::Value only(const fw::Value& dump, const char* object) {
  auto list = flows::instancesOf(dump, object);
  EXPECT_EQ(list.size(), 1u) << object;
  return list.empty() ? fw::Value() : list[0];
}

}  // namespace

// On day 1 the manager stands at her post from 06:00 and the shop is open.
TEST(TownsfolkFlow, OnDayOneTheManagerIsAtHerPostFromSixAndTheShopIsOpen) {
  GameRun run("townsfolk_day1");
  ASSERT_EQ(run.run(dayStartingScript(0) + "+2 room room_beveragesShop_0_preparation\n", 120, {120}), 0);
  const fw::Value d = run.dump(120);
  EXPECT_EQ(d.get("room").str(), "room_beveragesShop_0_preparation");
  EXPECT_EQ(d.get("globals").get("GameDays").real(), 1);
  EXPECT_LT(d.get("globals").get("GameTime").real(), 21600 + 3600);
  EXPECT_TRUE(d.get("globals").get("open_beveragesShop").truthy());
  const fw::Value m = only(d, "obj_npc_dianzhang");
  EXPECT_EQ(m.get("x").real(), 224);
  EXPECT_EQ(m.get("y").real(), 64);
  EXPECT_EQ(m.get("state").str(), "beveragesShop");
}

// On day 2 she walks down from the upper floor; at 07:00 npc_yang comes into the
// neighbourhood at its left edge and walks, 0.3 pixels a frame while the player watches.
TEST(TownsfolkFlow, OnDayTwoTheManagerWalksFromHomeAndYangComesInAtSeven) {
  GameRun run("townsfolk_day2");
  const std::string script = dayStartingScript(1) +
                             "+2 room room_livingroom_2F\n"
                             "+60 set GameTime 25190\n"
                             "+1 set target_room 8\n+0 set target_x 80\n+0 set target_y 330\n"
                             "+0 room room_neighborhood\n";
  ASSERT_EQ(run.run(script, 260, {60, 80, 250, 251}), 0);
  const fw::Value home = run.dump(60), later = run.dump(80);
  EXPECT_EQ(home.get("room").str(), "room_livingroom_2F");
  EXPECT_EQ(home.get("globals").get("GameDays").real(), 2);
  EXPECT_FALSE(home.get("globals").get("open_beveragesShop").truthy());
  const fw::Value m0 = only(home, "obj_npc_dianzhang"), m1 = only(later, "obj_npc_dianzhang");
  EXPECT_EQ(m1.get("state").str(), "pathing");
  EXPECT_NEAR(m0.get("x").real(), 56, 8);
  EXPECT_NEAR(m0.get("y").real(), 44, 8);
  EXPECT_NEAR(std::hypot(m1.get("x").real() - m0.get("x").real(), m1.get("y").real() - m0.get("y").real()), 20 * 0.3,
              1e-6);

  const fw::Value a = run.dump(250), b = run.dump(251);
  EXPECT_EQ(a.get("room").str(), "room_neighborhood");
  const fw::Value yang = a.get("globals").get("NPCMap").get("npc_yang");
  EXPECT_EQ(yang.get("x").real(), -8);  // where the walk began
  EXPECT_EQ(yang.get("y").real(), 368);
  EXPECT_TRUE(yang.get("isPathing").truthy());
  EXPECT_TRUE(yang.get("exist").truthy());
  // Every body in the room walks 0.3 pixels from one frame to the next.
  int walkers = 0;
  for (const fw::Value& i : a.get("instances").arr()) {
    if (i.get("state").str() != "pathing") continue;
    for (const fw::Value& j : b.get("instances").arr())
      if (j.get("id").real() == i.get("id").real()) {
        EXPECT_NEAR(std::hypot(j.get("x").real() - i.get("x").real(), j.get("y").real() - i.get("y").real()), 0.3,
                    1e-6)
            << i.get("object").str();
        ++walkers;
      }
  }
  EXPECT_GE(walkers, 3);
}

// At 26:00 the player is taken into the dungeon.
TEST(TownsfolkFlow, AtTwentySixTheDayEndsInTheDungeon) {
  GameRun run("townsfolk_cap");
  ASSERT_EQ(run.run(dayStartingScript(1) + "+2 room room_neighborhood\n+5 set GameTime 93590\n", 200, {200}), 0);
  EXPECT_EQ(run.dump(200).get("room").str(), "room_Dungeon");
}
