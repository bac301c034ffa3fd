#pragma once
// A quest engine over the small task folder beside these tests (tasks/): the game's actions
// and providers, plus "note" (records its text), "post" (posts its event from inside an
// action) and the provider "value" (answers the test's own numbers by name).
//
//   errand    "0" -go-> "1" -value>=3-> "2" -go-> "-2"; each node notes "enter N"
//   counting  type 3, starts counter dungeonTask0, completes at 3 counted runs
//   idle      no initSubQuest; its "0" notes "idle 0"
//   resting   initSubQuest "-1"
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/files/file_io.hpp"
#include "engine/files/json.hpp"
#include "game/story/quest/quest_engine.hpp"
#include "game/story/quest/quest_registry.hpp"

namespace qtest {

using fw::Value;
using fw::game::QuestEngine;

inline std::filesystem::path sourceDir() {
  const char* d = std::getenv("FW_SOURCE_DIR");
  return d ? d : FW_SOURCE_DIR_DEFAULT;
}

inline std::filesystem::path fixtureTasks() { return sourceDir() / "tests/game/story/quest/tasks"; }

class QuestFixture : public ::testing::Test {
 protected:
  void SetUp() override { build(fixtureTasks()); }

  // A fresh engine over `folder`, the save's progress record given.
  void build(const std::filesystem::path& folder, Value saved = Value::record()) {
    notes.clear();
    refreshes = 0;
    e = std::make_unique<QuestEngine>();
    fw::game::doRegisterAction(*e);
    fw::game::doRegisterStatusProvider(*e);
    e->registerAction("note", [this](const Value& p, const QuestEngine::Continue& done) {
      notes.push_back(p.get("text").str());
      done();
    });
    e->registerAction("post", [this](const Value& p, const QuestEngine::Continue& done) {
      e->postTriggerEvent(p.get("event").str());
      done();
    });
    e->registerStatusProvider("value", [this](const Value& p) {
      Value r = Value::record();
      auto it = values.find(p.get("name").str());
      if (it != values.end()) r.rec().set("value", it->second);
      return r;
    });
    e->onActiveChanged = [this] { ++refreshes; };
    e->setSavedProgress(std::move(saved));
    e->readTask(folder);
  }

  // A quest written inline, loaded as a task file would be.
  void addQuest(std::string_view json) { e->addQuest(fw::game::decodeQuest(fw::files::parseJson(json), "inline")); }

  std::string node(std::string_view quest) const { return e->nodeOf(quest).value_or("(none)"); }

  std::unique_ptr<QuestEngine> e;
  std::vector<std::string> notes;
  std::map<std::string, Value> values;
  int refreshes = 0;
};

// A scratch folder of task files written by the test, removed after it.
class ScratchTasks {
 public:
  ScratchTasks() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string leaf = "fw_tasks_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name();
    for (char& c : leaf)
      if (c == '/') c = '_';
    dir_ = std::filesystem::temp_directory_path() / leaf;
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  ~ScratchTasks() { std::filesystem::remove_all(dir_); }
  void write(const std::string& name, std::string_view text) const { fw::files::writeText(dir_ / name, text); }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

}  // namespace qtest
