#include "flow_fixture.hpp"

#include <string>

using flows::GameRun;

// The first morning's guide in the real game: the box opens over the player's room once the
// wipe has gone, locks the player and pauses the game; Interact finishes each line's typing,
// then continues; after the last line the box closes, the player walks again and the game
// runs.
TEST(DialogueFlow, TheFirstMorningsGuideHoldsThePlayerUntilItsLastLine) {
  GameRun run("dialogue");
  // A save of day 1: a new game, the day-end key once.
  ASSERT_EQ(run.run("10 key press right\n12 key press f\nawait room room_opening\n+1 set GameDays 0\n"
                    "+1 set Shortcut true\n+1 key press t\n",
                    80, {}),
            0);
  // Continue; the guide's four lines take two presses each.
  std::string script = "10 key press right\n12 key press right\n14 key press f\n";
  long f = 200;
  for (int press = 0; press < 8; ++press, f += 10) script += std::to_string(f) + " key press f\n";
  ASSERT_EQ(run.run(script, f + 20, {190, 215, f + 20}), 0);

  const fw::Value open = run.dump(190), typed = run.dump(215), closed = run.dump(f + 20);
  EXPECT_EQ(open.get("room").str(), "room_myroom");
  ASSERT_EQ(flows::instancesOf(open, "obj_textbox").size(), 1u);
  EXPECT_EQ(flows::instancesOf(open, "obj_player").at(0).get("state").str(), "lock");
  EXPECT_TRUE(open.get("globals").get("gamePause").truthy());
  EXPECT_EQ(flows::instancesOf(typed, "obj_textbox").size(), 1u) << "one press types, the next continues";

  EXPECT_TRUE(flows::instancesOf(closed, "obj_textbox").empty());
  EXPECT_EQ(flows::instancesOf(closed, "obj_player").at(0).get("state").str(), "idle");
  EXPECT_FALSE(closed.get("globals").get("gamePause").truthy());
}
