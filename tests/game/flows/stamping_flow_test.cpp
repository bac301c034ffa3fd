#include <string>

#include "flow_fixture.hpp"

using flows::GameRun;

namespace {

// Continue; the old room in front of the desk's stamp; Interact; then `drops` documents
// stamped with the mouse: the stamp picked up at its home (255, 82), dragged over the top
// document's box and let go, then left to press, lift and see the document away.
std::string stampScript(int drops) {
  std::string s =
      "10 key press right\n12 key press right\n14 key press f\nawait room room_myroom\n"
      "+30 set target_room 4\n+1 set target_x 88\n+1 set target_y 100\n+1 set target_direction 90\n"
      "+1 room room_myroom_old\n+30 key down up\n+10 key up up\n+5 key press f\n"
      "await room room_stamping\n+90 mouse move 1020 280\n";
  for (int i = 0; i < drops; ++i)
    s += "+2 mouse down left\n+2 mouse move 700 400\n+2 mouse move 468 480\n+2 mouse up left\n"
         "+240 mouse move 1020 280\n";
  return s;
}

}  // namespace

// Ten documents stamped with the mouse send the player back to the old room, standing where it
// was at the desk; nine leave the chore waiting for the tenth.
TEST(StampingFlow, TheTenthDocumentStampedReturnsToTheOldRoom) {
  GameRun run("stamping");
  ASSERT_EQ(run.run("10 key press right\n12 key press f\nawait room room_opening\n+1 set GameDays 2\n"
                    "+1 set Shortcut true\n+1 key press t\n",
                    80, {}),
            0);
  const flows::fs::path save = run.storage() / "save.ssave";
  const std::string saved = flows::slurp(save);
  const long frames = 3100;
  const struct {
    int drops;
    const char* room;
  } cases[] = {{9, "room_stamping"}, {10, "room_myroom_old"}};
  for (const auto& c : cases) {
    std::ofstream(save) << saved;
    ASSERT_EQ(run.run(stampScript(c.drops), frames, {frames}), 0);
    const fw::Value end = run.dump(frames);
    EXPECT_EQ(end.get("room").str(), c.room) << c.drops << " documents";
    if (std::string(c.room) != "room_myroom_old") continue;
    const auto players = flows::instancesOf(end, "obj_player");
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0].get("x").real(), 88);
    EXPECT_EQ(players[0].get("state").str(), "idle");
  }
}
