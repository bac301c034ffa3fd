// The quest engine over the fixture task folder: loading with and without the save's
// progress, node changes, postings, the serial queue, conditions and counters.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "quest_fixture.hpp"

using fw::Value;
using fw::game::compareByOperator;
using fw::game::QuestEngine;
using qtest::QuestFixture;

namespace {

// --- loading -------------------------------------------------------------------------------

TEST_F(QuestFixture, ANewGameStartsEachQuestAtItsInitialNodeWithItsInitialActions) {
  EXPECT_EQ(node("errand"), "0");
  EXPECT_EQ(node("counting"), "0");
  EXPECT_EQ(node("idle"), "-1") << "no initSubQuest: inactive";
  EXPECT_EQ(node("resting"), "-1") << "initSubQuest -1: inactive";
  EXPECT_FALSE(e->nodeOf("never_loaded").has_value()) << "an unknown quest is none, not \"-1\"";
  EXPECT_EQ(notes, std::vector<std::string>{"enter 0"});
  ASSERT_NE(e->counter("dungeonTask0"), nullptr);
  EXPECT_TRUE(e->counter("dungeonTask0")->active) << "counting's initial action ran";
  EXPECT_EQ(refreshes, 2) << "one refresh per quest entered";
  EXPECT_EQ(e->questIds(), (std::vector<std::string>{"errand", "counting", "idle", "resting"}));
}

struct SavedCase {
  const char* name;
  Value saved;       // errand's entry in "subQuestNode"
  const char* node;  // what errand reports after loading
  bool completed;
  std::vector<std::string> notes;
  bool reported;  // a debug line about the saved node
};

class LoadingFromASave : public QuestFixture, public ::testing::WithParamInterface<SavedCase> {};

TEST_P(LoadingFromASave, RestoresWithoutInitialActions) {
  const SavedCase& c = GetParam();
  fw::log::LogCapture log;
  Value saved = Value::record();
  saved.rec().set("errand", c.saved);
  saved.rec().set("resting", "0");  // a saved node wins over "initSubQuest" -1
  build(qtest::fixtureTasks(), saved);
  EXPECT_EQ(node("errand"), c.node);
  EXPECT_EQ(e->completed("errand"), c.completed);
  EXPECT_EQ(node("resting"), "0");
  EXPECT_EQ(notes, c.notes);
  EXPECT_EQ(log.contains("no longer has"), c.reported);
}

INSTANTIATE_TEST_SUITE_P(
    Quests, LoadingFromASave,
    ::testing::Values(SavedCase{"AtANode", Value("1"), "1", false, {}, false},
                      SavedCase{"Completed", Value(-2), "-2", true, {}, false},
                      SavedCase{"InactiveDespiteItsInitialNode", Value(-1), "-1", false, {}, false},
                      // The task file lost the node: the quest starts over, with its initial actions.
                      SavedCase{"AtANodeTheQuestNoLongerHas", Value("7"), "0", false, {"enter 0"}, true},
                      SavedCase{"NotANodeId", Value::array(), "0", false, {"enter 0"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuestFixture, ARestoredNodeListensAtOnce) {
  Value saved = Value::record();
  saved.rec().set("errand", "1");
  build(qtest::fixtureTasks(), saved);
  values["apples"] = 3;
  e->postTriggerEvent("value");
  EXPECT_EQ(node("errand"), "2");
  EXPECT_EQ(notes, std::vector<std::string>{"enter 2"});
}

TEST_F(QuestFixture, TheProgressRecordNamesEveryLoadedQuest) {
  e->changeQuestSubNode("idle", std::string("-2"));
  const Value rec = e->progressRecord();
  EXPECT_EQ(rec.get("errand").str(), "0");
  EXPECT_EQ(rec.get("counting").str(), "0");
  EXPECT_EQ(rec.get("idle").real(), -2);
  EXPECT_EQ(rec.get("resting").real(), -1);
  EXPECT_EQ(rec.rec().size(), 4u);
  // And a new engine over the same files and that record stands where this one stood.
  build(qtest::fixtureTasks(), rec);
  EXPECT_EQ(e->progressRecord().debugString(), rec.debugString());
}

// --- changing the node -----------------------------------------------------------------------

struct ChangeCase {
  const char* name;
  const char* quest;
  const char* first;   // a change made before the one tested ("" none)
  const char* target;  // the node changed to
  const char* node;    // reported afterwards
  bool completed;
  std::vector<std::string> notes;  // initial actions of the change tested
  int refreshes;                   // task-bar refreshes of the change tested
};

class NodeChange : public QuestFixture, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(NodeChange, FollowsTheTable) {
  const ChangeCase& c = GetParam();
  if (*c.first) e->changeQuestSubNode(c.quest, std::string(c.first));
  notes.clear();
  refreshes = 0;
  e->changeQuestSubNode(c.quest, std::string(c.target));
  EXPECT_EQ(node(c.quest), c.node);
  EXPECT_EQ(e->completed(c.quest), c.completed);
  EXPECT_EQ(notes, c.notes);
  EXPECT_EQ(refreshes, c.refreshes);
}

INSTANTIATE_TEST_SUITE_P(
    Quests, NodeChange,
    ::testing::Values(
        ChangeCase{"ToTheNodeItIsAt", "errand", "", "0", "0", false, {}, 0},
        ChangeCase{"ToAnotherNode", "errand", "", "1", "1", false, {"enter 1"}, 1},
        ChangeCase{"ToMinusOne", "errand", "", "-1", "-1", false, {}, 1},
        ChangeCase{"ToANodeItLacks", "errand", "", "9", "-1", false, {}, 1},
        ChangeCase{"ToMinusTwo", "errand", "", "-2", "-2", true, {}, 1},
        ChangeCase{"InactiveToMinusTwo", "idle", "", "-2", "-2", true, {}, 0},
        ChangeCase{"InactiveToMinusOne", "idle", "", "-1", "-1", false, {}, 0},
        ChangeCase{"InactiveToANode", "idle", "", "0", "0", false, {"idle 0"}, 1},
        ChangeCase{"CompletedToANode", "errand", "-2", "1", "1", true, {"enter 1"}, 1},
        ChangeCase{"StartAgainAtZero", "errand", "-2", "0", "0", true, {"enter 0"}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuestFixture, UnknownQuestsAndNoNodeChangeNothing) {
  refreshes = 0;
  notes.clear();
  e->changeQuestSubNode("never_loaded", std::string("0"));
  e->changeQuestSubNode("idle", std::nullopt);
  EXPECT_EQ(node("idle"), "-1");
  EXPECT_EQ(refreshes, 0);
  e->startQuest("errand");  // already at "0"
  EXPECT_TRUE(notes.empty());
}

// --- postings --------------------------------------------------------------------------------

TEST_F(QuestFixture, APostingVisitsTheNodesListeningWhenItStarts) {
  addQuest(R"({"id": "A", "initSubQuest": "0", "subQuest": {"0": {"listeners": [{"triggerEvents": ["ping"],
      "actions": [{"actionName": "note", "params": {"text": "A"}},
                  {"actionName": "changeQuestNode", "params": {"questId": "B", "subQuestId": "1"}},
                  {"actionName": "changeQuestNode", "params": {"questId": "C", "subQuestId": "0"}}]}]}}})");
  addQuest(R"({"id": "B", "initSubQuest": "0", "subQuest": {
      "0": {"listeners": [{"triggerEvents": ["ping"], "actions": [{"actionName": "note", "params": {"text": "B0"}}]}]},
      "1": {"listeners": [{"triggerEvents": ["ping"], "actions": [{"actionName": "note", "params": {"text": "B1"}}]}]}}})");
  addQuest(R"({"id": "C", "subQuest": {
      "0": {"listeners": [{"triggerEvents": ["ping"], "actions": [{"actionName": "note", "params": {"text": "C"}}]}]}}})");
  notes.clear();
  e->postTriggerEvent("ping");
  EXPECT_EQ(notes, std::vector<std::string>{"A"}) << "B's old node was removed meanwhile, B's new node and C came later";
  notes.clear();
  e->postTriggerEvent("ping");
  EXPECT_EQ(notes, (std::vector<std::string>{"A", "B1", "C"}));
  e->postTriggerEvent("nobody_listens");
}

TEST_F(QuestFixture, APostingFromAnActionIsJudgedAtOnceAndRunsAfterTheQueue) {
  values["flag"] = 1;
  addQuest(R"({"id": "P", "initSubQuest": "0", "subQuest": {"0": {"listeners": [{"triggerEvents": ["first"],
      "actions": [{"actionName": "post", "params": {"event": "second"}},
                  {"actionName": "note", "params": {"text": "P after posting"}}]}]}}})");
  addQuest(R"({"id": "Q", "initSubQuest": "0", "subQuest": {"0": {"listeners": [{"triggerEvents": ["second"],
      "conditions": [{"statusName": "value", "params": {"name": "flag"}, "checker": [{"key": "value", "operator": "==", "value": 1}]}],
      "actions": [{"actionName": "note", "params": {"text": "Q"}}]}]}}})");
  addQuest(R"({"id": "R", "initSubQuest": "0", "subQuest": {"0": {"listeners": [{"triggerEvents": ["first"],
      "actions": [{"actionName": "note", "params": {"text": "R"}}]}]}}})");
  notes.clear();
  e->postTriggerEvent("first");
  EXPECT_EQ(notes, (std::vector<std::string>{"P after posting", "Q", "R"}))
      << "Q was judged when P posted (flag 1), queued behind P's own second action";
  EXPECT_FALSE(e->isActionExecuting());
  EXPECT_EQ(e->pendingActions(), 0u);
}

TEST_F(QuestFixture, ActionsQueuedForANodeTheQuestLeftAreDropped) {
  addQuest(R"({"id": "S", "initSubQuest": "0", "subQuest": {
      "0": {"listeners": [{"triggerEvents": ["go"],
            "actions": [{"actionName": "changeQuestNode", "params": {"questId": "S", "subQuestId": "1"}},
                        {"actionName": "note", "params": {"text": "S dropped"}}]}]},
      "1": {"initialActions": [{"actionName": "note", "params": {"text": "S at 1"}}]}}})");
  addQuest(R"({"id": "T", "initSubQuest": "0", "subQuest": {
      "0": {"listeners": [{"triggerEvents": ["go"],
            "actions": [{"actionName": "changeQuestNode", "params": {"questId": "idle", "subQuestId": "0"}},
                        {"actionName": "note", "params": {"text": "T kept"}}]}]}}})");
  addQuest(R"({"id": "V", "initSubQuest": "0", "subQuest": {
      "0": {"initialActions": [{"actionName": "changeQuestNode", "params": {"questId": "V", "subQuestId": "1"}},
                               {"actionName": "note", "params": {"text": "V stale"}}]},
      "1": {"initialActions": [{"actionName": "note", "params": {"text": "V at 1"}}]}}})");
  EXPECT_EQ(node("V"), "1");
  notes.clear();
  e->changeQuestSubNode("errand", std::string("2"));  // errand's "go" moves it to -2 and would note nothing else
  notes.clear();
  e->postTriggerEvent("go");
  EXPECT_EQ(node("S"), "1");
  EXPECT_EQ(node("idle"), "0");
  // S's second action went stale; T moved another quest, so both of its actions ran.
  // idle's initial action waits behind T's second one.
  EXPECT_EQ(notes, (std::vector<std::string>{"S at 1", "T kept", "idle 0"}));
  EXPECT_EQ(node("errand"), "-2");
}

TEST_F(QuestFixture, AnUnknownOrNamelessActionIsSkippedAndTheQueueGoesOn) {
  fw::log::LogCapture log;
  addQuest(R"({"id": "W", "initSubQuest": "0", "subQuest": {"0": {"initialActions": [
      {"actionName": "no_such_action"}, {"params": {}}, {"actionName": "note", "params": {"text": "after"}}]}}})");
  EXPECT_EQ(log.count("unknown action \"no_such_action\""), 1) << "reported once, at loading";
  EXPECT_EQ(notes.back(), "after");
  EXPECT_FALSE(e->isActionExecuting());
}

TEST_F(QuestFixture, AContinueCalledTwiceStartsNothingTwice) {
  QuestEngine::Continue kept;
  e->registerAction("hold", [&](const Value&, const QuestEngine::Continue& done) { kept = done; });
  addQuest(R"({"id": "H", "initSubQuest": "0", "subQuest": {"0": {"initialActions": [
      {"actionName": "hold"}, {"actionName": "note", "params": {"text": "once"}}]}}})");
  notes.clear();
  EXPECT_TRUE(e->isActionExecuting()) << "the held action has not continued yet";
  EXPECT_TRUE(notes.empty());
  kept();
  kept();
  EXPECT_EQ(notes, std::vector<std::string>{"once"});
  EXPECT_FALSE(e->isActionExecuting());
}

// --- conditions ------------------------------------------------------------------------------

struct CompareCase {
  Value answer;
  const char* op;
  Value target;
  bool holds;
};

class Compare : public ::testing::TestWithParam<CompareCase> {};

TEST_P(Compare, ByKindAndRange) {
  const CompareCase& c = GetParam();
  EXPECT_EQ(compareByOperator(c.answer, c.op, c.target), c.holds)
      << c.answer.debugString() << " " << c.op << " " << c.target.debugString();
}

const Value kRange = Value::array({3, 5});

INSTANTIATE_TEST_SUITE_P(
    IncExc, Compare,
    ::testing::Values(CompareCase{2, "inc", kRange, false}, CompareCase{3, "inc", kRange, true},
                      CompareCase{4, "inc", kRange, true}, CompareCase{5, "inc", kRange, true},
                      CompareCase{6, "inc", kRange, false}, CompareCase{2, "exc", kRange, true},
                      CompareCase{3, "exc", kRange, false}, CompareCase{4, "exc", kRange, false},
                      CompareCase{5, "exc", kRange, false}, CompareCase{6, "exc", kRange, true},
                      CompareCase{4, "inc", Value::array({3}), false}, CompareCase{4, "inc", 4, false},
                      CompareCase{"4", "inc", kRange, false}, CompareCase{Value(), "exc", kRange, false}));

INSTANTIATE_TEST_SUITE_P(
    Equality, Compare,
    ::testing::Values(CompareCase{1, "==", 1, true}, CompareCase{"1", "==", 1, false},
                      CompareCase{1, "!=", "1", true}, CompareCase{"room_a", "==", "room_a", true},
                      CompareCase{Value(), "==", Value(), false}, CompareCase{Value(), "!=", 0, true},
                      CompareCase{true, "==", 1, true}, CompareCase{Value::array({1, 2}), "==", Value::array({1, 2}), true},
                      CompareCase{Value::array({1}), "==", 1, false}));

INSTANTIATE_TEST_SUITE_P(
    Ordering, Compare,
    ::testing::Values(CompareCase{3, ">", 2, true}, CompareCase{3, ">=", 3, true}, CompareCase{3, "<", 3, false},
                      CompareCase{2, "<=", 3, true}, CompareCase{"b", ">", "a", true}, CompareCase{"10", "<", "9", true},
                      CompareCase{"3", ">", 2, false}, CompareCase{Value(), "<", 5, false},
                      CompareCase{3, "=>", 2, false}));

TEST_F(QuestFixture, AConditionNeedsItsProviderAndEveryChecker) {
  values["n"] = 4;
  auto judge = [&](std::string_view conditions) {
    const Value rec = fw::files::parseJson(std::string(R"({"id": "J", "subQuest": {"0": {"listeners": [{"conditions": )") +
                                           std::string(conditions) + "}]}}}");
    return e->conditionJudge(fw::game::decodeQuest(rec, "inline")->nodes[0].listeners[0].conditions);
  };
  EXPECT_TRUE(judge("[]"));
  EXPECT_TRUE(judge(R"([{"statusName": "value", "params": {"name": "n"}}])")) << "no checker: the provider is enough";
  EXPECT_FALSE(judge(R"([{"statusName": "nobody"}])"));
  EXPECT_FALSE(judge(R"([{"params": {}}])"));
  EXPECT_FALSE(judge(R"([7])"));
  EXPECT_TRUE(judge(R"([{"statusName": "value", "params": {"name": "n"},
                         "checker": [{"key": "value", "operator": ">", "value": 3}, {"key": "value", "operator": "<", "value": 5}]}])"));
  EXPECT_FALSE(judge(R"([{"statusName": "value", "params": {"name": "n"}, "checker": [{"operator": ">", "value": 3}]}])"));
  EXPECT_FALSE(judge(R"([{"statusName": "value", "params": {"name": "missing"}, "checker": [{"key": "value", "operator": "==", "value": 0}]}])"));
  EXPECT_TRUE(judge(R"([{"statusName": "value", "params": {"name": "missing"}, "checker": [{"key": "value", "operator": "!=", "value": 0}]}])"));
}

// --- counters --------------------------------------------------------------------------------

TEST_F(QuestFixture, CountersCountOnlyWhileActiveAndPostCounter) {
  addQuest(R"({"id": "ear", "initSubQuest": "0", "subQuest": {"0": {"listeners": [{"triggerEvents": ["counter"],
      "actions": [{"actionName": "note", "params": {"text": "counted"}}]}]}}})");
  notes.clear();
  e->setTaskCounter("dungeonTask0");
  e->setTaskCounter("dungeonTask0");
  EXPECT_EQ(e->counter("dungeonTask0")->count, 2);
  EXPECT_EQ(node("counting"), "0");
  e->setTaskCounter("dungeonTask0");
  EXPECT_EQ(node("counting"), "-2") << "the third run completes it";
  EXPECT_FALSE(e->counter("dungeonTask0")->active);
  EXPECT_EQ(e->counter("dungeonTask0")->count, 0) << "endCounter";
  EXPECT_EQ(notes.size(), 3u);
  e->setTaskCounter("dungeonTask0");  // ended: no count, no posting
  e->setTaskCounter("no_such_counter");
  EXPECT_EQ(notes.size(), 3u);
  EXPECT_TRUE(e->counterRecord().get("dungeonTask0").deepEquals(Value::array({0, 0})));
}

TEST_F(QuestFixture, StartingARunningCounterResetsIt) {
  e->setTaskCounter("dungeonTask0");
  e->executeActions({fw::game::QuestAction{"startCounter", fw::files::parseJson(R"({"counterName": "dungeonTask0"})")}},
                    std::nullopt, std::nullopt);
  EXPECT_TRUE(e->counter("dungeonTask0")->active);
  EXPECT_EQ(e->counter("dungeonTask0")->count, 0);
}

TEST_F(QuestFixture, ACounterRecordKeepsOnlyWellFormedPairs) {
  fw::log::LogCapture log;
  e->setCounterRecord(fw::files::parseJson(R"({"a": [1, 4], "b": [0, "x"], "c": 3, "d": [0, 2, 9]})"));
  ASSERT_NE(e->counter("a"), nullptr);
  EXPECT_TRUE(e->counter("a")->active);
  EXPECT_EQ(e->counter("a")->count, 4);
  EXPECT_EQ(e->counters().size(), 1u);
  EXPECT_EQ(log.count("is not [active, count]"), 3);
}

// --- the task bar's rows -------------------------------------------------------------------------

TEST_F(QuestFixture, TaskRowsCarryTheFirstListenersProgressLines) {
  e->changeQuestSubNode("errand", std::string("1"));
  const auto rows = e->taskRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].questId, "counting") << "in the order the quests became active";
  EXPECT_EQ(rows[1].questType, 3);
  ASSERT_EQ(rows[1].lines.size(), 1u);
  EXPECT_EQ(rows[1].lines[0].status, "counter");
  EXPECT_EQ(rows[1].lines[0].target.real(), 3);
  EXPECT_EQ(rows[0].describe, "errand_1");
  ASSERT_EQ(rows[0].lines.size(), 1u) << "the position with \"\" shows no line";
  EXPECT_EQ(rows[0].lines[0].describe, "errand_apples");
  EXPECT_EQ(rows[0].lines[0].params.get("name").str(), "apples");
  values["apples"] = 2;
  EXPECT_EQ(e->askStatus("value", rows[0].lines[0].params).get("value").real(), 2);
  e->changeQuestSubNode("errand", std::string("2"));
  EXPECT_TRUE(e->taskRows()[0].lines.empty()) << "a node without a progress row";
}

}  // namespace
