// Steady play looks nothing up by name each frame. Each dump lists what step and draw events
// have looked up by name since the run began (with how often); between two dumps of the
// same kind of play the list does not grow. Walking on the night's floor has its own such
// test in dungeon_flow_test.cpp.
#include "flow_fixture.hpp"

using flows::GameRun;

namespace {

struct SteadyPlay {
  const char* name;
  std::string script;
  long early, late;  // two dumps within the same stretch of play
  const char* room;
};

// A new game skipped by the developer day-end key to the morning of day 3.
const std::string kDayThree =
    "10 key press right\n12 key press f\nawait room room_opening\n+1 set GameDays 2\n+1 set Shortcut true\n"
    "+1 key press t\n";

std::string walksToAndFro(int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += "+5 key down right\n+70 key up right\n+5 key down left\n+70 key up left\n";
  return s;
}

const SteadyPlay kPlays[] = {
    // At night in the neighbourhood: footsteps, the lamps, the halo round the player, the HUD,
    // the townsfolk.
    {"TownAtNight", kDayThree + "+2 room room_neighborhood\n+40 set GameTime 75600\n" + walksToAndFro(4), 330, 640,
     "room_neighborhood"},
    // The shop's day after the guide card: guests come in, queue and wait while the player
    // walks behind the counter.
    {"ShopDay",
     "10 key press right\n12 key press f\nawait room room_opening\n"
     "+60 set ComfortValue 0\n+0 set FurnitureData_beveragesShop {}\n+1 call beveragesShop_start\n"
     "await room room_beveragesShop_0\n+40 key press f\n+20 key press f\n+20 key press f\n+20 key press f\n" +
         walksToAndFro(6),
     480, 1000, "room_beveragesShop_0"},
    // The recipe room: the book, a recipe at the station, pearls, then a long pour of milk.
    {"RecipeRoomPouring",
     "10 key press right\n12 key press f\nawait room room_opening\n+60 call beveragesShop_bartending\n"
     "await room room_beveragesShop_bartending_new\n+60 key press right\n+2 key press f\n"
     "+38 key press down\n+3 key press down\n+3 key press down\n+3 key press down\n+3 key press down\n"
     "+3 key press f\n+55 key press right\n+2 key down z\n+30 key up z\n+2 key press right\n+2 key down z\n"
     "+500 key up z\n",
     450, 800, "room_beveragesShop_bartending_new"},
    // The older preparation room: its board opens by itself; a slot opens the binder, whose
    // cards (pictures, plates, prices, key hints) are moved through with Down and Up.
    {"OlderPlanBoard",
     "10 key press right\n12 key press f\nawait room room_opening\n"
     "+60 set PlayerBackpack [[\"Items_0100\",7],-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1]\n"
     "+1 set guide false\n+1 room room_beveragesShop_preparation\nawait room room_beveragesShop_preparation\n"
     "+60 mouse move 268 346\n+1 mouse click left\n+2 mouse move 1270 710\n"
     "+45 key press down\n+30 key press down\n+30 key press up\n+30 key press down\n+30 key press up\n"
     "+30 key press down\n+30 key press up\n+30 key press down\n+30 key press up\n+30 key press down\n",
     330, 520, "room_beveragesShop_preparation"},
    // A night on the floor, the mouse held until the gun overheats: each shot plays its sound
    // and makes a pearl, which flies, hits a wall and bursts.
    {"DungeonShooting",
     std::string(flows::kToTheNight) +
         "+120 mouse move 1040 360\n+1 mouse down left\n+150 mouse move 240 360\n+150 mouse move 1040 600\n"
         "+150 mouse up left\n",
     400, 640, "room_Dungeon"},
};

class ByNameFlow : public ::testing::TestWithParam<SteadyPlay> {};

TEST_P(ByNameFlow, NoStepOrDrawEventLooksUpANameFrameAfterFrame) {
  const SteadyPlay& p = GetParam();
  GameRun run(std::string("by_name_") + p.name);
  ASSERT_EQ(run.run(p.script, p.late + 1, {p.early, p.late}), 0);
  const fw::Value early = run.dump(p.early), late = run.dump(p.late);
  ASSERT_EQ(early.get("room").str(), p.room);
  ASSERT_EQ(late.get("room").str(), p.room);
  ASSERT_TRUE(late.get("byNameInEvents").isArray());
  for (const std::string& grown : flows::byNameGrown(early, late)) ADD_FAILURE() << grown;
}

INSTANTIATE_TEST_SUITE_P(Plays, ByNameFlow, ::testing::ValuesIn(kPlays),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
