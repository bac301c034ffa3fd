#include <cmath>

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

// Around the player's room by scripted keys: the walls of its collision layer stop the walk
// (the back wall's foot at y 48, the right wall at x 304), a diagonal moves on both axes,
// and Space rolls 52 pixels in 26 steps.
TEST(WalkFlow, AroundThePlayersRoomTheWallsStopTheWalk) {
  GameRun run("walk_room");  // on day 3: no morning guide holds the player
  ASSERT_EQ(run.run("10 key press right\n12 key press f\nawait room room_opening\n+1 set GameDays 2\n"
                    "+1 set Shortcut true\n+1 key press t\n",
                    80, {}),
            0);
  ASSERT_EQ(run.run("10 key press right\n12 key press right\n14 key press f\n"
                    "150 key down up\n260 key up up\n"
                    "262 key down right\n450 key up right\n"
                    "452 key down down\n452 key down left\n458 key up down\n458 key up left\n"
                    "460 key down left\n466 key up left\n468 key press space\n",
                    510, {149, 259, 449, 457, 467, 492, 493}),
            0);
  auto player = [&](long frame) {
    auto p = flows::instancesOf(run.dump(frame), "obj_player");
    EXPECT_EQ(p.size(), 1u);
    return p.empty() ? fw::Value() : p[0];
  };
  const fw::Value start = player(149), up = player(259), right = player(449), diagonal = player(457);
  EXPECT_EQ(run.dump(149).get("room").str(), "room_myroom");
  EXPECT_EQ(start.get("x").real(), 144);
  EXPECT_EQ(start.get("y").real(), 120);
  EXPECT_EQ(up.get("y").real(), 55) << "the box's top, y - 7, stops at the wall's foot";
  EXPECT_EQ(up.get("state").str(), "run");
  EXPECT_EQ(right.get("x").real(), 300) << "its right edge, x + 3.5, stops at the wall";
  EXPECT_EQ(right.get("y").real(), 55);
  EXPECT_LT(diagonal.get("x").real(), 300);
  EXPECT_GT(diagonal.get("y").real(), 55);
  // Pressed on frame 468 facing left: 26 roll steps, 468 .. 493, the last of which ends it,
  // each 2 pixels along the facing, between the back wall and the furniture.
  const fw::Value before = player(467), rolled = player(493);
  EXPECT_EQ(player(492).get("state").str(), "roll");
  EXPECT_EQ(rolled.get("state").str(), "idle");
  EXPECT_NEAR(before.get("x").real() - rolled.get("x").real(), 52, 1e-6);
  EXPECT_NEAR(rolled.get("y").real(), before.get("y").real(), 1e-9);
  EXPECT_EQ(rolled.get("depth").real(), -(rolled.get("y").real() + 1));
}
