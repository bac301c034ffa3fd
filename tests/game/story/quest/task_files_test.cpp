// Task files that cannot be used, wholly or in part: each problem is one debug line and the
// rest loads.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "quest_fixture.hpp"

using qtest::QuestFixture;
using qtest::ScratchTasks;

namespace {

// Writes small task folders to a scratch directory, loads them through the quest fixture and
// compares the debug lines with the quests that result. A test first writes index.txt and the
// files it names, then calls load(), then reads the captured log, the quests' current nodes and
// the texts that "note" actions left in notes. A quest at node "-1" is inactive. Later tests also
// post events after loading, to show that a bad listener stays silent or that a looping quest is
// stopped.
constexpr const char* kGood = R"({"id": "good", "initSubQuest": "0", "subQuest": {"0": {"describe": "good_0"}}})";

class TaskFiles : public QuestFixture {
 protected:
  // Loads the scratch folder, capturing the debug lines.
  void load() {
    // Lines from an earlier load are dropped, so a count of 1 refers to this load alone even when
    // a test loads repeatedly.
    log.clear();
    build(tasks.dir());
  }
  ScratchTasks tasks;
  fw::log::LogCapture log;
};

TEST_F(TaskFiles, AnIndexThatCannotBeReadLoadsNoQuest) {
  // Nothing has been written yet, so the index is missing altogether.
  load();
  EXPECT_TRUE(e->questIds().empty());
  EXPECT_EQ(log.count("cannot be read"), 1);

  struct Case {
    const char* text;
    const char* line;
  };
  // Whitespace alone counts as empty, not as broken JSON. The last three parse, but lack a list
  // under "taskFiles".
  for (const Case& c : {Case{"", "is empty"}, Case{"  \n", "is empty"}, Case{"{\"taskFiles\": [", "is not JSON"},
                        Case{"{\"files\": []}", "no list \"taskFiles\""}, Case{"[\"good.json\"]", "no list \"taskFiles\""},
                        Case{"{\"taskFiles\": \"good.json\"}", "no list \"taskFiles\""}}) {
    tasks.write("index.txt", c.text);
    // A usable file lies in the folder each time, so an empty result can only come from the index.
    tasks.write("good.json", kGood);
    load();
    EXPECT_TRUE(e->questIds().empty()) << c.text;
    EXPECT_EQ(log.count(c.line), 1) << c.text;
  }
}

TEST_F(TaskFiles, EachBadFileIsOneLineAndTheOthersLoad) {
  tasks.write("index.txt",
              R"({"taskFiles": ["missing.json", "empty.json", "broken.json", "list.json", "noid.json", "numid.json",
                                 7, "good.json", "good.json"]})");
  tasks.write("empty.json", "");
  tasks.write("broken.json", R"({"id": "broken", )");
  tasks.write("list.json", R"([{"id": "list"}])");
  tasks.write("noid.json", R"({"initSubQuest": "0"})");
  tasks.write("numid.json", R"({"id": 12})");
  tasks.write("good.json", kGood);
  load();
  EXPECT_EQ(e->questIds(), std::vector<std::string>{"good"});
  EXPECT_EQ(node("good"), "0");
  EXPECT_EQ(log.count("missing.json cannot be read"), 1);
  EXPECT_EQ(log.count("empty.json is empty"), 1);
  EXPECT_EQ(log.count("broken.json is not JSON"), 1);
  EXPECT_EQ(log.count("list.json: holds array"), 1);
  EXPECT_EQ(log.count("noid.json: the quest has no text \"id\""), 1);
  EXPECT_EQ(log.count("numid.json: the quest has no text \"id\""), 1);
  // Entries are counted from 0: six names come before the 7.
  EXPECT_EQ(log.count("entry 6 is number"), 1);
  // good.json is listed twice; the first load keeps the id and the repeat is reported.
  EXPECT_EQ(log.count("a second quest with the id \"good\""), 1);
}

TEST_F(TaskFiles, ANameThatIsNotAPlainFileNameIsRefused) {
  // A file the index must not reach, beside the task folder.
  const std::filesystem::path outside = tasks.dir().parent_path() / (tasks.dir().filename().string() + "_outside.json");
  // The content is a valid quest, so if the loader did follow one of the paths, "outside" would
  // show up among the ids.
  fw::files::writeText(outside, R"({"id": "outside", "initSubQuest": "0", "subQuest": {"0": {}}})");
  tasks.write("index.txt", std::string(R"({"taskFiles": ["../)") + outside.filename().string() +
                               R"(", "sub/good.json", "sub\\good.json", ")" + outside.string() +
                               R"(", "..", "c:good.json", "", "good.json"]})");
  tasks.write("good.json", kGood);
  load();
  std::filesystem::remove(outside);
  EXPECT_EQ(e->questIds(), std::vector<std::string>{"good"});
  // Seven of the eight entries: the parent path, two subfolder forms, the absolute path, "..", the
  // drive-style name and the empty name.
  EXPECT_EQ(log.count("is not a plain file name; refused"), 7);
  // Dots and spaces inside a name are accepted; "good..json" is not mistaken for a parent path.
  for (const char* name : {"good.json", "good..json", "quest 10.json", ".hidden"})
    EXPECT_TRUE(fw::game::isPlainTaskFileName(name)) << name;
}

TEST_F(TaskFiles, WronglyTypedFieldsCountAsAbsent) {
  tasks.write("index.txt", R"({"taskFiles": ["listsub.json", "numparams.json", "mixed.json"]})");
  // "subQuest" as a list: no nodes, so the quest's initial node is not there and it stays inactive.
  tasks.write("listsub.json", R"({"id": "listsub", "initSubQuest": "0", "subQuest": [{"id": "0"}]})");
  // Numeric "params": the action runs with an empty record.
  tasks.write("numparams.json", R"({"id": "numparams", "initSubQuest": "0", "subQuest": {"0": {"initialActions": [
      {"actionName": "note", "params": 5}, {"actionName": "note", "params": {"text": "fine"}}]}}})");
  // Entry 0 of the listeners is a number and is dropped, so the file's entries 1 and 2 become
  // listeners[0] and listeners[1] in the record, while the log still uses the file's positions.
  tasks.write("mixed.json", R"({"id": "mixed", "initSubQuest": "0", "questType": "three", "subQuest": {
      "-2": {}, "0": {"describe": 4, "listeners": [7, {"triggerEvents": "go"}, {"triggerEvents": ["go", 3],
        "triggerDescribe": [1, "row"], "conditions": [{"statusName": "value", "checker": {"key": "value"}}],
        "actions": {"actionName": "note"}}]}}})");
  load();
  EXPECT_EQ(node("listsub"), "-1");
  EXPECT_EQ(log.count("subQuest should be a record of nodes, not array"), 1);
  // The empty text comes from the action whose params were 5: it still ran, and before the second
  // one.
  EXPECT_EQ(notes, (std::vector<std::string>{"", "fine"}));
  EXPECT_EQ(log.count("initialActions[0].params should be a record, not number"), 1);
  EXPECT_EQ(node("mixed"), "0");
  const fw::game::QuestRecord* mixed = e->quest("mixed");
  ASSERT_NE(mixed, nullptr);
  EXPECT_EQ(mixed->questType, 0);
  ASSERT_EQ(mixed->nodes.size(), 1u) << "the reserved id is left out";
  EXPECT_EQ(log.count("node id \"-2\" is reserved"), 1);
  const fw::game::QuestNode& n = mixed->nodes[0];
  EXPECT_EQ(n.describe, "");
  ASSERT_EQ(n.listeners.size(), 2u) << "the listener that is a number is left out";
  EXPECT_FALSE(n.listeners[0].hasTriggerEvents) << "\"go\" is not a list: never registered";
  // The 3 becomes an empty text instead of being removed, so later entries would keep their index.
  EXPECT_EQ(n.listeners[1].triggerEvents, (std::vector<std::string>{"go", ""})) << "positions kept";
  EXPECT_EQ(n.listeners[1].triggerDescribe, (std::vector<std::string>{"", "row"}));
  EXPECT_TRUE(n.listeners[1].actions.empty());
  // A listening node is named as quest id, underscore, node id.
  EXPECT_EQ(e->listeningNodes("go"), std::vector<std::string>{"mixed_0"});
  // Its checker is not a list, so the condition never holds.
  e->postTriggerEvent("go");
  EXPECT_EQ(node("mixed"), "0");
  for (const char* field : {"questType should be a number", "describe should be a text", "listeners[0] should be",
                            "triggerEvents should be a list", "triggerEvents[1] should be a text",
                            "triggerDescribe[0] should be a text", "actions should be a list"})
    EXPECT_EQ(log.count(field), 1) << field;
}

TEST_F(TaskFiles, UnknownNamesAreALineEachAtLoading) {
  tasks.write("index.txt", R"({"taskFiles": ["names.json", "good.json"]})");
  tasks.write("names.json", R"({"id": "names", "initSubQuest": "0", "subQuest": {"0": {
      "initialActions": [{"actionName": "summonDragon"}, {"actionName": "note", "params": {"text": "still runs"}}],
      "listeners": [{"triggerEvents": ["go"], "conditions": [{"statusName": "weather"}],
                     "actions": [{"actionName": "note", "params": {"text": "never"}}]}]}}})");
  tasks.write("good.json", kGood);
  load();
  EXPECT_EQ(log.count("unknown action \"summonDragon\""), 1);
  EXPECT_EQ(log.count("unknown status \"weather\""), 1);
  // The unknown action is skipped and the next one in the same list still runs.
  EXPECT_EQ(notes, std::vector<std::string>{"still runs"});
  e->postTriggerEvent("go");
  // An unknown status never holds, so the listener's "never" note is not added.
  EXPECT_EQ(notes, std::vector<std::string>{"still runs"});
  EXPECT_EQ(node("good"), "0");
}

TEST_F(TaskFiles, ANodeWithoutListenersOrWithUnpairedDescriptionsShowsNothingMore) {
  tasks.write("index.txt", R"({"taskFiles": ["bare.json", "unpaired.json"]})");
  tasks.write("bare.json", R"({"id": "bare", "initSubQuest": "0", "subQuest": {"0": {"describe": "bare_0"}}})");
  // Three descriptions face one event and one condition, and that condition has no checker.
  tasks.write("unpaired.json", R"({"id": "unpaired", "initSubQuest": "0", "subQuest": {"0": {"describe": "u_0",
      "listeners": [{"triggerEvents": ["itemCount"], "triggerDescribe": ["u_row", "u_row_2", "u_row_3"],
                     "conditions": [{"statusName": "itemCount", "params": {"id": "Items_0100"}}]}]}}})");
  load();
  const auto rows = e->taskRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].describe, "bare_0");
  EXPECT_TRUE(rows[0].lines.empty());
  EXPECT_EQ(rows[1].describe, "u_0");
  EXPECT_TRUE(rows[1].lines.empty()) << "a condition without a checker, then no event or condition at all";
}

}  // namespace

// Task files whose actions never stop queueing more: the new game that registers them goes
// on, each such quest stops with one line naming the file, the quest and the node, and the
// quests beside it run as before.
TEST_F(TaskFiles, AQuestThatLoopsStopsWithOneLineAndTheOthersGoOn) {
  const std::string seeds = (qtest::sourceDir() / "tests/fuzz/seeds/task").string();
  // An unreadable seed would be written as an empty file, and the checks on "loop" below would
  // then fail.
  tasks.write("loop.json", fw::files::readText(seeds + "/two_nodes_switching.json").value_or(""));
  // A listener whose action posts its own event again, without moving the quest.
  tasks.write("echo.json", R"({"id": "echo", "initSubQuest": "0", "subQuest": {"0": {"describe": "echo_0",
      "listeners": [{"triggerEvents": ["ping"], "actions": [{"actionName": "post", "params": {"event": "ping"}}]}]}}})");
  // Two quests moving each other round a circle of four nodes.
  tasks.write("ring_a.json", R"({"id": "a", "initSubQuest": "0", "subQuest": {
      "0": {"initialActions": [{"actionName": "changeQuestNode", "params": {"questId": "b", "subQuestId": "0"}}]},
      "1": {"initialActions": [{"actionName": "changeQuestNode", "params": {"questId": "b", "subQuestId": "1"}}]}}})");
  // No "initSubQuest" here: b moves only when a moves it.
  tasks.write("ring_b.json", R"({"id": "b", "subQuest": {
      "0": {"initialActions": [{"actionName": "changeQuestNode", "params": {"questId": "a", "subQuestId": "1"}}]},
      "1": {"initialActions": [{"actionName": "changeQuestNode", "params": {"questId": "a", "subQuestId": "0"}}]}}})");
  // ring_b comes before ring_a, so b is already registered when a's first action changes its node.
  tasks.write("index.txt", R"({"taskFiles": ["ring_b.json", "loop.json", "echo.json", "ring_a.json", "errand.json"]})");
  tasks.write("errand.json", fw::files::readText(qtest::fixtureTasks() / "errand.json").value_or(""));
  load();

  EXPECT_EQ(log.count("quests: task file loop.json: quest \"loop\" loops: its actions entered a second time, without "
                      "waiting for anything, node \"0\"; the quest stops"),
            1);
  EXPECT_EQ(node("loop"), "-1");
  EXPECT_EQ(log.count("task file ring_a.json: quest \"a\" loops"), 1) << "a enters 0, b 0, a 1, b 1, a 0 again";
  EXPECT_EQ(node("a"), "-1");
  // Only a is stopped, as the quest that came back to a node; b keeps the last node it entered.
  EXPECT_EQ(node("b"), "1");
  EXPECT_EQ(node("errand"), "0");
  EXPECT_EQ(notes, std::vector<std::string>{"enter 0"});

  log.clear();
  e->postTriggerEvent("ping");
  // Echo never enters a node again, so the repeated-node check cannot catch it; the limit on
  // actions in a row does.
  EXPECT_EQ(log.count("quests: task file echo.json: quest \"echo\" ran more than 10000 actions in a row, the last in "
                      "node \"0\"; the quest stops"),
            1);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(node("echo"), "-1");
  // Stopping the quest also leaves nothing of it in the queue.
  EXPECT_EQ(e->pendingActions(), 0u);

  // The game goes on: the errand still moves, and a loop started again stops again.
  e->postTriggerEvent("go");
  EXPECT_EQ(node("errand"), "1");
  e->startQuest("loop");
  // Still 1, because the log was cleared after the loop reported at loading.
  EXPECT_EQ(log.count("quest \"loop\" loops"), 1);
  EXPECT_EQ(node("loop"), "-1");
}
