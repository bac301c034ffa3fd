#include "flow_fixture.hpp"

using flows::GameRun;

namespace {

// The player in a dump: its room, state and place.
struct Seen {
  std::string room, state;
  double x = 0, y = 0;
};

Seen seen(const fw::Value& dump) {
  Seen s;
  s.room = dump.get("room").str();
  auto p = flows::instancesOf(dump, "obj_player");
  if (p.size() == 1) {
    s.state = p[0].get("state").str();
    s.x = p[0].get("x").real();
    s.y = p[0].get("y").real();
  }
  return s;
}

}  // namespace

// Out of the house on foot: Continue wakes the player in its room; scripted keys walk it to
// the door, down the landing's stairs, through the living room and out of the front door,
// each exit placing it where the next room's arrival point is, standing ("idle"). The walls
// stop each long walk, so the routes do not depend on the exact number of steps.
TEST(WalkToTownFlow, OutOfThePlayersRoomThroughBothLivingRoomsIntoTheNeighbourhood) {
  GameRun run("walk_to_town");
  // A save of day 3 (new game, the day-end key; the first two mornings open their guide).
  ASSERT_EQ(run.run("10 key press right\n12 key press f\nawait room room_opening\n+1 set GameDays 2\n"
                    "+1 set Shortcut true\n+1 key press t\n",
                    80, {}),
            0);
  const std::string script =
      // The title's Continue.
      "10 key press right\n12 key press right\n14 key press f\n"
      "await room room_myroom\n"
      // To the left wall, a step back right under the door, then up through it.
      "+90 key down left\n+200 key up left\n+1 key down right\n+18 key up right\n+1 key down up\n"
      "await room room_livingroom_2F\n+1 key up up\n"
      // Along the top to the right wall, then down the stairs.
      "+60 key down right\n+200 key up right\n+1 key down down\n"
      "await room room_livingroom_1F\n+1 key up down\n"
      // Along the room to its right wall, back to the front door, out.
      "+60 key down right\n+320 key up right\n+1 key down left\n+52 key up left\n+1 key down down\n"
      "await room room_neighborhood\n+1 key up down\n";
  const long frames = 1800;
  std::vector<long> dumps;
  for (long f = 100; f <= frames; f += 5) dumps.push_back(f);
  ASSERT_EQ(run.run(script, frames, dumps), 0);

  struct Arrival {
    const char* room;
    double x, y;
  };
  const Arrival arrivals[] = {{"room_livingroom_2F", 244, 52},
                              {"room_livingroom_1F", 24, 160},
                              {"room_neighborhood", 558, 445}};
  for (const Arrival& a : arrivals) {
    SCOPED_TRACE(a.room);
    // The first dump in the room with the player standing shows it at the arrival point.
    bool found = false;
    for (long f : dumps) {
      const Seen s = seen(run.dump(f));
      if (s.room != a.room || s.state != "idle") continue;
      EXPECT_DOUBLE_EQ(s.x, a.x) << "frame " << f;
      EXPECT_DOUBLE_EQ(s.y, a.y) << "frame " << f;
      found = true;
      break;
    }
    EXPECT_TRUE(found) << "the player never stood in " << a.room;
  }
}
