// The quest task bar: which quests are listed where, the layout (a 112-pixel row; three
// rows scrolling over 336), and the progress asked of the status providers at every draw.
#include <gtest/gtest.h>

#include "game/core/contracts/quests.hpp"
#include "game/core/language/localisation.hpp"
#include "game/ui/hud/taskbar.hpp"
#include "game/ui/widgets/obj_scrollable_frame_taskbar.hpp"
#include "hud_fixture.hpp"

using namespace fw::game;

namespace {

// Checks the quest task bar from the sorting of quests to the drawing of their progress. Small
// builders make quest rows by hand, and the first two tests feed them straight to the row builder
// and the line formatter. The tests on a HUD go through the shared quest services instead: they
// replace the row provider, call taskbar_update() to rebuild the lists and lay out the frame, then
// read the results from the HUD's taskbar. Progress takes another path, since each draw asks the
// status provider for it, so a changed count needs no rebuild.
QuestTaskRow quest(const char* id, int type, const char* describe, std::vector<QuestProgressLine> lines = {}) {
  QuestTaskRow q;
  q.questId = id;
  q.questType = type;
  q.describe = describe;
  q.lines = std::move(lines);
  return q;
}
// The target is the only part that varies; the item id travels in the params record and comes back
// unchanged to the status provider, where the progress test checks it.
QuestProgressLine pick(int target) {
  fw::Value params = fw::Value::record();
  params.rec().set("id", "Items_0101");
  return {"pick", "itemCount", params, fw::Value(target)};
}
QuestTaskRow apples(const char* id) { return quest(id, 0, "task_apples", {pick(3)}); }

TEST(TaskRows, DungeonQuestsGoToTheirOwnListAndHiddenOnesNowhere) {
  std::vector<TaskRow> town, dungeon;
  // The types here are 0, 3, 4 and 1: 3 goes to the dungeon list, 4 to neither, and 0 and 1 to the
  // town list in the order given.
  buildTaskRows({apples("q_town"), quest("q_dungeon", 3, "task_floor"), quest("q_hidden", 4, "task_secret"),
                 quest("q_side", 1, "task_side")},
                town, dungeon);
  ASSERT_EQ(town.size(), 2u);
  EXPECT_EQ(town[0].questId, "q_town");
  EXPECT_EQ(town[1].questId, "q_side");
  ASSERT_EQ(dungeon.size(), 1u);
  EXPECT_EQ(dungeon[0].questId, "q_dungeon");
  ASSERT_EQ(town[0].lines.size(), 1u);
  EXPECT_EQ(town[0].lines[0].status, "itemCount");
  EXPECT_EQ(town[0].lines[0].target.real(), 3);
}

TEST(TaskRows, ALineShowsItsProgressAndTargetAsWholeNumbers) {
  TaskLine line;
  line.describe = "pick";
  line.target = fw::Value(3.0);
  // The expected text goes through loc() as well, so the test holds whatever the key translates
  // to.
  const std::string text = loc("pick");
  EXPECT_EQ(taskLineText(line, fw::Value(1.0)), text + "(1/3)");
  // Only a whole number loses its decimals: 1.0 prints as 1, while 1.5 keeps its fraction. An
  // undefined progress value counts as 0.
  EXPECT_EQ(taskLineText(line, fw::Value(1.5)), text + "(1.5/3)");
  EXPECT_EQ(taskLineText(line, fw::Value()), text + "(0/3)");
}

class TaskBarOnHud : public htest::HudWorld {
 protected:
  obj_scrollable_frame_taskbar* frameOf(obj_HUD* hud) { return rt.get<obj_scrollable_frame_taskbar>(hud->taskbar.frame); }
  void setQuests(std::vector<QuestTaskRow> rows) {
    // The lambda keeps its own copy of the rows, so every later taskbar_update() gets the same
    // list until the next setQuests().
    questServices().activeRows = [rows] { return rows; };
  }
  // The quest services outlive a test, so both handlers are put back here. Without this, the
  // status lambda of the progress test would stay installed with references to locals that are
  // gone.
  void TearDown() override {
    questServices().activeRows = saved_.activeRows;
    questServices().statusValue = saved_.statusValue;
    HudWorld::TearDown();
  }
  // Filled when the fixture is constructed, before the test body can replace a handler.
  QuestServices saved_ = questServices();
};

TEST_F(TaskBarOnHud, OneShortRowIs112HighAndCentredThreeScrollIn240) {
  obj_HUD* hud = makeHud();
  ASSERT_NE(hud, nullptr);
  obj_scrollable_frame_taskbar* frame = frameOf(hud);
  ASSERT_NE(frame, nullptr);
  EXPECT_DOUBLE_EQ(frame->height, 240);  // as made: 480 of content in 240
  EXPECT_DOUBLE_EQ(frame->y, 240);

  setQuests({apples("a")});
  taskbar_update();  // core's, which the HUD fills
  ASSERT_EQ(hud->taskbar.town.size(), 1u);
  EXPECT_DOUBLE_EQ(hud->taskbar.town[0].height, 112);
  EXPECT_DOUBLE_EQ(hud->taskbar.townTotal, 112);
  EXPECT_DOUBLE_EQ(frame->height, 112);
  // A frame shorter than 240 is centred on the 720-pixel height: (720 - 112) / 2 = 304.
  EXPECT_DOUBLE_EQ(frame->y, (720 - 112) / 2.0);
  EXPECT_DOUBLE_EQ(frame->x, 8);
  EXPECT_DOUBLE_EQ(frame->width, 240);

  setQuests({apples("a"), apples("b"), apples("c")});
  taskbar_update();
  ASSERT_EQ(hud->taskbar.town.size(), 3u);
  EXPECT_DOUBLE_EQ(hud->taskbar.town[1].y, 112);
  EXPECT_DOUBLE_EQ(hud->taskbar.town[2].y, 224);
  // Three rows of 112 make 336 of content. That is more than 240, so the height stops there, y is
  // (720 - 240) / 2 = 240, and the rest is reached by scrolling.
  EXPECT_DOUBLE_EQ(frame->scroll_height, 336);
  EXPECT_DOUBLE_EQ(frame->height, 240);
  EXPECT_DOUBLE_EQ(frame->y, 240);

  setQuests({});
  taskbar_update();
  EXPECT_TRUE(hud->taskbar.town.empty());
  EXPECT_DOUBLE_EQ(frame->height, 240) << "the last quest ended: the frame keeps its size";
}

TEST_F(TaskBarOnHud, ATaskWithoutDescriptionTakesNoRoomAndTheDungeonHasItsOwnLayout) {
  obj_HUD* hud = makeHud("room_Dungeon");
  ASSERT_NE(hud, nullptr);
  setQuests({apples("a"), quest("empty", 0, ""), quest("d", 3, "task_floor")});
  taskbar_update();
  // Two quests belong to the town here, yet the total is one row's 112 and not 224, because the
  // one with an empty description adds nothing.
  EXPECT_DOUBLE_EQ(hud->taskbar.townTotal, 112);
  EXPECT_DOUBLE_EQ(hud->taskbar.dungeonTotal, 112);
  EXPECT_DOUBLE_EQ(frameOf(hud)->scroll_height, 112) << "in room_Dungeon the frame lays out the dungeon list";
}

TEST_F(TaskBarOnHud, ALongDescriptionMakesItsRowTaller) {
  obj_HUD* hud = makeHud();
  setQuests({quest("long", 0, "a task whose description runs over many lines of the task bar's narrow column",
                   {pick(3), pick(5)})});
  taskbar_update();
  ASSERT_EQ(hud->taskbar.town.size(), 1u);
  const TaskRow& row = hud->taskbar.town[0];
  ASSERT_GT(row.describeHeight, 40) << "wrapped at 224 pixels";
  // With two progress lines, 40 + 32 fixed pixels are added to the measured texts. A description
  // of 60 and lines of 20 each would give 72 + 60 + 40 = 172.
  EXPECT_DOUBLE_EQ(row.height, 40 + 8 * 4 + row.describeHeight + row.lines[0].height + row.lines[1].height);
}

TEST_F(TaskBarOnHud, ProgressIsAskedEveryFrameAndAMissingProviderShowsZero) {
  obj_HUD* hud = makeHud();
  setQuests({apples("a")});
  taskbar_update();
  int asked = 0;
  double count = 1;
  // Captures by reference, so the test can change count between draws and read asked afterwards.
  questServices().statusValue = [&](std::string_view status, const fw::Value& params) -> fw::Value {
    if (status != "itemCount") return {};
    ++asked;
    EXPECT_EQ(params.get("id").str(), "Items_0101");
    return fw::Value(count);
  };
  drawTaskRows(hud->taskbar, false, 0);
  count = 2;
  drawTaskRows(hud->taskbar, false, 0);
  // One progress line drawn twice makes two questions.
  EXPECT_EQ(asked, 2) << "no rebuild needed for new progress";
  EXPECT_FALSE(hud->taskbar.town[0].lines[0].warned);
  questServices().statusValue = {};
  drawTaskRows(hud->taskbar, false, 0);  // no provider: the line shows (0/3), with one debug line
  EXPECT_TRUE(hud->taskbar.town[0].lines[0].warned);
}

}  // namespace
