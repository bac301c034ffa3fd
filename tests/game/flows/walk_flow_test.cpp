#include "flow_fixture.hpp"

using flows::GameRun;

// The verbs drive the town player: after Continue and the wipe, holding Right walks the
// player right, and letting go stands it still.
TEST(WalkFlow, TheDirectionVerbsWalkTheTownPlayer) {
  GameRun run("walk");
  // A save of day 3 first (new game, the day-end key twice; the first two mornings open
  // their guide dialogue), then Continue into the player's room.
  ASSERT_EQ(run.run("10 key press right\n12 key press f\nawait room room_opening\n+1 set GameDays 2\n"
                    "+1 set Shortcut true\n+1 key press t\n",
                    80, {}),
            0);
  ASSERT_EQ(run.run("10 key press right\n12 key press right\n14 key press f\n"
                    "150 key down right\n190 key up right\n",
                    240, {149, 189, 240}),
            0);
  auto player = [&](long frame) {
    auto p = flows::instancesOf(run.dump(frame), "obj_player");
    EXPECT_EQ(p.size(), 1u);
    return p.empty() ? fw::Value() : p[0];
  };
  fw::Value before = player(149), walking = player(189), after = player(240);
  EXPECT_EQ(run.dump(149).get("room").str(), "room_myroom");
  EXPECT_EQ(before.get("state").str(), "idle");  // the wipe gave the player back its state
  EXPECT_EQ(walking.get("state").str(), "run");
  EXPECT_GT(walking.get("x").real(), before.get("x").real() + 30);
  EXPECT_EQ(walking.get("y").real(), before.get("y").real());
  EXPECT_EQ(after.get("state").str(), "idle");
  EXPECT_EQ(after.get("x").real(), walking.get("x").real());
}
