// The town's fixed figures through the real game: the player arrives in each keeper's room
// on the guests' side, walks up to the counter until it stops there, presses F, and the
// keeper's dialogue box opens across the counter. The post clerk is there once the
// post-office errand (quest "10") is under way, and the errand is handed in at its counter.
#include <string>
#include <vector>

#include "flow_fixture.hpp"

using flows::GameRun;

namespace {

// A save of day 3 (new game, the day-end key twice; the first two mornings open their guide
// dialogue), then Continue into the player's room.
void startOnDayThree(GameRun& run) {
  ASSERT_EQ(run.run("10 key press right\n12 key press f\nawait room room_opening\n+1 set GameDays 2\n"
                    "+1 set Shortcut true\n+1 key press t\n",
                    80, {}),
            0);
}
const char* kContinue = "10 key press right\n12 key press right\n14 key press f\nawait room room_myroom\n+40 call startQuest [\"10\"]\n";

struct Keeper {
  const char* room;
  const char* object;
  double x, y;      // where the player arrives, on the guests' side
  const char* key;  // held toward the counter ("" to stand still)
  const char* node;  // the line the box opens on ("" any of the keeper's daily lines)
};

const std::vector<Keeper> kKeepers = {
    {"room_postOffice", "obj_manager2", 96, 130, "up", "postOffice_clerk"},
    {"room_bunShop", "obj_manager5", 170, 100, "left", "npc_xiongmao_daily_"},
    {"room_noodlesShop", "obj_manager4", 232, 100, "up", "npc_baihuli_daily_"},
    {"room_businessRegion", "obj_manager3", 296, 532, "", "npc_tuzi_daily_"},
    {"room_lakeside", "obj_manager6", 174, 44, "", "npc_lang_daily_"},
};

std::string num(double v) { return std::to_string(static_cast<int>(v)); }

TEST(KeepersFlow, EveryKeeperIsTalkedToAcrossItsCounter) {
  GameRun run("keepers");
  startOnDayThree(run);
  // Each keeper in turn: arrive, walk to the counter (60 frames), F, look 20 frames later
  // with the box open, then close it (Escape through the lines) before the next.
  std::string script = kContinue;
  std::vector<long> talked, walked;
  long frame = 400;
  for (const Keeper& k : kKeepers) {
    script += std::to_string(frame) + " set target_room 0\n" + std::to_string(frame) + " set target_x " + num(k.x) +
              "\n" + std::to_string(frame) + " set target_y " + num(k.y) + "\n" + std::to_string(frame) + " room " +
              k.room + "\n";
    if (*k.key)
      script += std::to_string(frame + 10) + " key down " + k.key + "\n" + std::to_string(frame + 70) + " key up " +
                k.key + "\n";
    walked.push_back(frame + 75);
    script += std::to_string(frame + 76) + " key press f\n";
    talked.push_back(frame + 96);
    for (int i = 0; i < 8; ++i) script += std::to_string(frame + 100 + 12 * i) + " key press f\n";
    frame += 220;
  }
  std::vector<long> dumps = walked;
  dumps.insert(dumps.end(), talked.begin(), talked.end());
  ASSERT_EQ(run.run(script, frame, dumps), 0);
  for (std::size_t i = 0; i < kKeepers.size(); ++i) {
    const Keeper& k = kKeepers[i];
    SCOPED_TRACE(k.room);
    const fw::Value before = run.dump(walked[i]), open = run.dump(talked[i]);
    ASSERT_EQ(before.get("room").str(), k.room);
    ASSERT_EQ(flows::instancesOf(before, k.object).size(), 1u) << "the keeper is there";
    EXPECT_TRUE(flows::instancesOf(before, "obj_textbox").empty());
    const auto boxes = flows::instancesOf(open, "obj_textbox");
    ASSERT_EQ(boxes.size(), 1u) << "F at the counter opens the keeper's box";
    const fw::Value node = boxes[0].get("startNode");
    if (node.isString()) {
      EXPECT_EQ(node.str().rfind(k.node, 0), 0u) << node.str();
    }
  }
}

}  // namespace

namespace {

// The post-office errand is handed in at the clerk's counter: through the post office's door
// from the street (entering gives the clerk the errand's lines), up to the counter, F, and
// the lines and the first choice with F; the quest is done.
TEST(KeepersFlow, ThePostOfficeErrandIsHandedInAtTheCounter) {
  GameRun run("post_errand");
  startOnDayThree(run);
  std::string script = kContinue;
  script +=
      "400 set target_room 0\n400 set target_x 200\n400 set target_y 440\n400 room room_businessRegion\n"
      "410 key down up\n440 key up up\n"
      "await room room_postOffice\n+60 key down left\n+150 key up left\n+2 key down up\n+80 key up up\n"
      "+2 key press f\n";
  for (int i = 0; i < 14; ++i) script += "+15 key press f\n";
  script += "+30 key press escape\n";
  ASSERT_EQ(run.run(script, 1100, {1100}), 0);
  const fw::Value end = run.dump(1100);
  EXPECT_EQ(end.get("room").str(), "room_postOffice");
  EXPECT_TRUE(end.get("globals").get("completedQuestMap").rec().has("10")) << "the errand is done";
}

}  // namespace
