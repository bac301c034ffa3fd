// Quest task files: any bytes, read as JSON and decoded into a quest record, give a record or
// nothing, never a crash; a decoded record's nodes are within the stated limits and keep
// the ids the reserved states never take.
//
// Then the record runs as a new game runs it: registered in a quest engine (its initial
// node entered, the initial actions run), after it a few of the events its listeners wait
// for are posted, and its first node is started again. The engine's own actions are the
// real ones; the game's are stand-ins that do what they do to the quests: the item and
// text-box actions post the events an item change or a new text box posts, from inside the
// action. Whatever the file says, each of these calls must come back (a loop stops its
// quest) and leave the queue empty.
#include <set>

#include "engine/files/json.hpp"
#include "game/story/quest/quest_engine.hpp"
#include "game/story/quest/quest_record.hpp"
#include "tests/fuzz/fuzz_target.hpp"

namespace {

using fw::game::QuestEngine;

void registerStandIns(QuestEngine& e) {
  e.registerOwnActions();
  auto posting = [&e](std::vector<std::string> events) {
    return [&e, events](const fw::Value&, const QuestEngine::Continue& done) {
      for (const std::string& event : events) e.postTriggerEvent(event);
      done();
    };
  };
  e.registerAction("changeItemCount", posting({"itemCount"}));
  e.registerAction("textboxCreat", posting({"nodeTitle", "textbox_start"}));
  for (const char* name : {"creatInstance", "showMessage", "setTextNode", "textboxInit", "changeGlobalVariable",
                           "changeInstanceVariable", "bartending_free_cutscene_start", "cutscene_start", "game_restart"})
    e.registerAction(name, posting({}));
  e.registerStatusProvider("counter", [&e](const fw::Value& p) {
    fw::Value r = fw::Value::record();
    if (const auto* c = e.counter(p.get("counterName").str())) r.rec().set("value", c->count);
    return r;
  });
  e.registerStatusProvider("itemCount", [](const fw::Value&) {
    fw::Value r = fw::Value::record();
    r.rec().set("value", 3);
    return r;
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fw::fuzz::quiet();
  const fw::Value v = fw::files::parseJsonQuiet(fw::fuzz::text(data, size));
  auto quest = fw::game::decodeQuest(v, "fuzz");
  if (!quest) return 0;
  fw::fuzz::require(!quest->id.empty());
  fw::fuzz::require(quest->nodes.size() <= fw::game::kMaxTaskNodes);
  std::set<std::string> events;
  for (const fw::game::QuestNode& n : quest->nodes) {
    fw::fuzz::require(n.id != "-1" && n.id != "-2" && !n.id.empty());
    fw::fuzz::require(quest->node(n.id) != nullptr);
    fw::fuzz::require(n.listeners.size() <= fw::game::kMaxTaskEntries);
    for (const auto& l : n.listeners) {
      fw::fuzz::require(l.actions.size() <= fw::game::kMaxTaskEntries);
      for (const std::string& event : l.triggerEvents)
        if (events.size() < 4) events.insert(event);
    }
    (void)fw::game::nodeValue(*quest, n);
  }

  QuestEngine engine;
  registerStandIns(engine);
  const std::string id = quest->id;
  engine.addQuest(std::move(quest));
  fw::fuzz::require(engine.pendingActions() == 0 && !engine.isActionExecuting());
  for (const std::string& event : events) {
    engine.postTriggerEvent(event);
    fw::fuzz::require(engine.pendingActions() == 0);
  }
  engine.startQuest(id);
  fw::fuzz::require(engine.pendingActions() == 0);
  (void)engine.progressRecord();
  (void)engine.taskRows();
  return 0;
}
