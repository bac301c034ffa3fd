// The shipped task folder against the rest of the shipped data: every quest loads without a
// word, every text key it shows is in the localisation table, and every dialogue node it or
// its dialogue names is in each language's script.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/log.hpp"
#include "engine/dialogue/runner.hpp"
#include "engine/files/csv.hpp"
#include "quest_fixture.hpp"

using qtest::QuestFixture;

namespace {

// Loads the real task folder through the quest fixture and cross-checks it against two other sets
// of shipped data. A first pass over the quests checks each text key against the table and gathers
// the dialogue nodes that actions name; a second pass looks those nodes up in each language's
// script. A task file can therefore fail here without being malformed, just by naming a text or
// node that is absent elsewhere.
TEST_F(QuestFixture, TheShippedQuestsLoadCleanlyAndNameOnlyShippedTextsAndNodes) {
  fw::log::LogCapture log;
  build(qtest::sourceDir() / "data/task");
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  const auto ids = e->questIds();
  EXPECT_GE(ids.size(), 8u);
  for (const char* id : {"0", "10", "20"}) EXPECT_TRUE(e->loaded(id)) << id;
  ASSERT_NE(e->quest("20"), nullptr);
  EXPECT_EQ(e->quest("20")->questType, 3) << "the night-office quest is listed in the dungeon";

  const auto table = fw::files::readCsv(qtest::sourceDir() / "data/language_test.csv");
  ASSERT_TRUE(table);
  std::set<std::string> keys;
  // Column 0 holds the keys.
  for (int y = 0; y < table->height(); ++y) keys.insert(table->at(0, y));

  // Nodes required whatever the task files say; those named by actions are added below.
  std::set<std::string> nodes = {"quest_10_thanks", "postOffice_clerk", "quest_test1"};
  for (const std::string& id : ids) {
    for (const fw::game::QuestNode& n : e->quest(id)->nodes) {
      EXPECT_TRUE(n.describe.empty() || keys.count(n.describe)) << id << " " << n.describe;
      for (const auto& l : n.listeners)
        for (const std::string& k : l.triggerDescribe) EXPECT_TRUE(k.empty() || keys.count(k)) << id << " " << k;
      // Called for a node's initial actions and for its listeners' actions, since either can open
      // a dialogue.
      auto named = [&](const std::vector<fw::game::QuestAction>& actions) {
        for (const auto& a : actions) {
          if (a.actionName == "textboxCreat") nodes.insert(a.params.get("startNode").str());
          if (a.actionName == "setTextNode") nodes.insert(a.params.get("nodeId").str());
        }
      };
      named(n.initialActions);
      for (const auto& l : n.listeners) named(l.actions);
    }
  }
  for (const char* language : {"Chinese", "English", "Japanese"}) {
    const std::string file = std::string("test_text_") + language + ".yarn";
    const auto text = fw::files::readText(qtest::sourceDir() / "data" / file);
    ASSERT_TRUE(text) << file;
    fw::dialogue::Runner runner;
    EXPECT_TRUE(runner.load(*text, file)) << file << " has authoring errors";
    for (const std::string& node : nodes) EXPECT_TRUE(runner.hasNode(node)) << file << " lacks " << node;
  }
}

}  // namespace
