// The quest task bar: which quests are listed where, the lines kept in step with their
// providers, the layout (a 112-pixel row; three rows scrolling over 336), and the progress
// asked of the status providers at every draw.
#include <gtest/gtest.h>

#include "engine/files/json.hpp"
#include "game/core/language/localisation.hpp"
#include "game/ui/hud/taskbar.hpp"
#include "game/ui/widgets/obj_scrollable_frame_taskbar.hpp"
#include "hud_fixture.hpp"

using namespace fw::game;

namespace {

// A quest record as the quest host keeps it: a type and a current task whose first
// listener lists events, descriptions and conditions side by side.
std::string quest(int type, const std::string& describe, const std::string& events, const std::string& describes,
                  const std::string& conditions) {
  return "{\"questType\":" + std::to_string(type) + ",\"currentTask\":{\"describe\":\"" + describe +
         "\",\"listeners\":[{\"triggerEvents\":[" + events + "],\"triggerDescribe\":[" + describes +
         "],\"conditions\":[" + conditions + "]}]}}";
}
std::string condition(const std::string& item, int target) {
  return "{\"params\":{\"id\":\"" + item + "\"},\"checker\":[{\"value\":" + std::to_string(target) + "}]}";
}
fw::Value quests(const std::string& members) { return fw::files::parseJson("{" + members + "}", "quests"); }

const std::string kApples = quest(0, "task_apples", "\"itemCount\"", "\"pick\"", condition("Items_0101", 3));

TEST(TaskRows, DungeonQuestsGoToTheirOwnListAndHiddenOnesNowhere) {
  std::vector<TaskRow> town, dungeon;
  buildTaskRows(quests("\"q_town\":" + kApples + ",\"q_dungeon\":" + quest(3, "task_floor", "", "", "") +
                       ",\"q_hidden\":" + quest(4, "task_secret", "", "", "") +
                       ",\"q_side\":" + quest(1, "task_side", "", "", "")),
                town, dungeon);
  ASSERT_EQ(town.size(), 2u);
  EXPECT_EQ(town[0].questId, "q_town");
  EXPECT_EQ(town[1].questId, "q_side");
  ASSERT_EQ(dungeon.size(), 1u);
  EXPECT_EQ(dungeon[0].questId, "q_dungeon");
}

TEST(TaskRows, AHiddenConditionLeavesTheOtherLinesWithTheirOwnProvidersAndTargets) {
  std::vector<TaskRow> town, dungeon;
  buildTaskRows(quests("\"q\":" + quest(0, "task", "\"nodeTitle\",\"itemCount\",\"counter\"", "\"\",\"pick\",\"count\"",
                                       condition("a", 1) + "," + condition("Items_0101", 3) + "," + condition("c", 7))),
                town, dungeon);
  ASSERT_EQ(town.size(), 1u);
  const std::vector<TaskLine>& lines = town[0].lines;
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].describe, "pick");
  EXPECT_EQ(lines[0].event, "itemCount");
  EXPECT_EQ(lines[0].params.get("id").str(), "Items_0101");
  EXPECT_EQ(lines[0].target.real(), 3);
  EXPECT_EQ(lines[1].event, "counter");
  EXPECT_EQ(lines[1].target.real(), 7);
}

TEST(TaskRows, ListsOfUnequalLengthKeepOnlyTheLinesAllThreeDescribe) {
  std::vector<TaskRow> town, dungeon;
  buildTaskRows(quests("\"q\":" + quest(0, "task", "\"itemCount\"", "\"pick\",\"carry\"",
                                       condition("Items_0101", 3) + "," + condition("b", 2)) +
                       ",\"broken\":7"),
                town, dungeon);
  ASSERT_EQ(town.size(), 1u) << "a quest that is not a record is left out";
  ASSERT_EQ(town[0].lines.size(), 1u);
  EXPECT_EQ(town[0].lines[0].describe, "pick");
}

TEST(TaskRows, ALineShowsItsProgressAndTargetAsWholeNumbers) {
  TaskLine line;
  line.describe = "pick";
  line.target = fw::Value(3.0);
  const std::string text = loc("pick");
  EXPECT_EQ(taskLineText(line, fw::Value(1.0)), text + "(1/3)");
  EXPECT_EQ(taskLineText(line, fw::Value(1.5)), text + "(1.5/3)");
  EXPECT_EQ(taskLineText(line, fw::Value()), text + "(0/3)");
}

class TaskBarOnHud : public htest::HudWorld {
 protected:
  obj_scrollable_frame_taskbar* frameOf(obj_HUD* hud) { return rt.get<obj_scrollable_frame_taskbar>(hud->taskbar.frame); }
  void setQuests(const std::string& members) {
    fw::Value q = quests(members);
    services().activeQuests = [q] { return q; };
  }
  void TearDown() override {
    services().activeQuests = saved_.activeQuests;
    services().questStatus = saved_.questStatus;
    HudWorld::TearDown();
  }
  Services saved_ = services();
};

TEST_F(TaskBarOnHud, OneShortRowIs112HighAndCentredThreeScrollIn240) {
  obj_HUD* hud = makeHud();
  ASSERT_NE(hud, nullptr);
  obj_scrollable_frame_taskbar* frame = frameOf(hud);
  ASSERT_NE(frame, nullptr);
  EXPECT_DOUBLE_EQ(frame->height, 240);  // as made: 480 of content in 240
  EXPECT_DOUBLE_EQ(frame->y, 240);

  setQuests("\"a\":" + kApples);
  taskbar_update();
  ASSERT_EQ(hud->taskbar.town.size(), 1u);
  EXPECT_DOUBLE_EQ(hud->taskbar.town[0].height, 112);
  EXPECT_DOUBLE_EQ(hud->taskbar.townTotal, 112);
  EXPECT_DOUBLE_EQ(frame->height, 112);
  EXPECT_DOUBLE_EQ(frame->y, (720 - 112) / 2.0);
  EXPECT_DOUBLE_EQ(frame->x, 8);
  EXPECT_DOUBLE_EQ(frame->width, 240);

  setQuests("\"a\":" + kApples + ",\"b\":" + kApples + ",\"c\":" + kApples);
  taskbar_update();
  ASSERT_EQ(hud->taskbar.town.size(), 3u);
  EXPECT_DOUBLE_EQ(hud->taskbar.town[1].y, 112);
  EXPECT_DOUBLE_EQ(hud->taskbar.town[2].y, 224);
  EXPECT_DOUBLE_EQ(frame->scroll_height, 336);
  EXPECT_DOUBLE_EQ(frame->height, 240);
  EXPECT_DOUBLE_EQ(frame->y, 240);

  setQuests("");
  taskbar_update();
  EXPECT_TRUE(hud->taskbar.town.empty());
  EXPECT_DOUBLE_EQ(frame->height, 240) << "the last quest ended: the frame keeps its size";
}

TEST_F(TaskBarOnHud, ATaskWithoutDescriptionTakesNoRoomAndTheDungeonHasItsOwnLayout) {
  obj_HUD* hud = makeHud("room_Dungeon");
  ASSERT_NE(hud, nullptr);
  setQuests("\"a\":" + kApples + ",\"empty\":" + quest(0, "", "", "", "") + ",\"d\":" +
            quest(3, "task_floor", "", "", ""));
  taskbar_update();
  EXPECT_DOUBLE_EQ(hud->taskbar.townTotal, 112);
  EXPECT_DOUBLE_EQ(hud->taskbar.dungeonTotal, 112);
  EXPECT_DOUBLE_EQ(frameOf(hud)->scroll_height, 112) << "in room_Dungeon the frame lays out the dungeon list";
}

TEST_F(TaskBarOnHud, ProgressIsAskedEveryFrameAndAMissingProviderShowsZero) {
  obj_HUD* hud = makeHud();
  setQuests("\"a\":" + kApples);
  taskbar_update();
  int asked = 0;
  double count = 1;
  services().questStatus = [&](std::string_view event, const fw::Value& params) -> std::optional<fw::Value> {
    if (event != "itemCount") return std::nullopt;
    ++asked;
    EXPECT_EQ(params.get("id").str(), "Items_0101");
    fw::Value answer = fw::Value::record();
    answer.rec().set("value", count);
    return answer;
  };
  drawTaskRows(hud->taskbar, false, 0);
  count = 2;
  drawTaskRows(hud->taskbar, false, 0);
  EXPECT_EQ(asked, 2) << "no rebuild needed for new progress";
  services().questStatus = {};
  drawTaskRows(hud->taskbar, false, 0);  // no provider: the line shows (0/3), with one debug line
  EXPECT_TRUE(hud->taskbar.town[0].lines[0].warned);
}

}  // namespace
