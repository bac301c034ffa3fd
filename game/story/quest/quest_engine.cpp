/*
 * Runs each quest as a small state machine that stands at one node or at none. Loading a record
 * restores or starts its quest, and a change of node swaps the event listeners and queues the new
 * node's actions. A posted event finds its listeners, their conditions ask the status providers,
 * and the actions of those that hold join one shared queue. The queue runs one action at a time,
 * since an action may finish later through its continue callback. Actions, providers and saved
 * progress must be set before the task files are read, because loading can already run a quest.
 */
#include "game/story/quest/quest_engine.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/files/file_io.hpp"
#include "engine/files/json.hpp"

namespace fw::game {

// --- task files ------------------------------------------------------------------------------

bool isPlainTaskFileName(std::string_view name) {
  // The name gets joined to the task folder, so it has to be a single path component: "tea.txt"
  // passes, while "../tea.txt" is refused for its slash. Backslashes are refused on every
  // platform, also where they are legal in names.
  if (name.empty() || name == "." || name == "..") return false;
  if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos) return false;
  if (name.find(':') != std::string_view::npos) return false;  // "C:x" is a drive, not a name
  return name.find('\0') == std::string_view::npos;
}

namespace {

// The file's JSON, or undefined with a debug line (missing, too large, empty, not JSON).
Value readJsonFile(const std::filesystem::path& path, std::size_t maxBytes, std::string_view what) {
  std::string error;
  const auto bytes = files::readRegularFile(path, maxBytes, &error);
  if (!bytes) {
    log::debugf("quests: {} {} cannot be read ({})", what, path.string(), error.empty() ? "missing" : error);
    return {};
  }
  const std::string text(bytes->begin(), bytes->end());
  // A file of blanks alone is reported as empty here instead of as a parse error.
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
    log::debugf("quests: {} {} is empty", what, path.string());
    return {};
  }
  std::string parseError;
  Value v = files::parseJsonQuiet(text, &parseError);
  if (v.isUndefined()) log::debugf("quests: {} {} is not JSON ({})", what, path.string(), parseError);
  return v;
}

}  // namespace

void QuestEngine::readTask(const std::filesystem::path& folder) {
  const Value index = readJsonFile(folder / "index.txt", kMaxTaskIndexBytes, "the task index");
  if (index.isUndefined()) return;
  const Value list = index.get("taskFiles");
  if (!list.isArray()) {
    log::debugf("quests: the task index in {} has no list \"taskFiles\"; no quest loaded", folder.string());
    return;
  }
  // The cap counts list entries, including those skipped below for not being names.
  std::size_t n = list.arr().size();
  if (n > kMaxTaskFiles) {
    log::debugf("quests: the task index lists {} files; only the first {} are read", n, kMaxTaskFiles);
    n = kMaxTaskFiles;
  }
  // List order matters. Of two quests with the same id the first stays, and a quest may start as
  // soon as its file is read. If its actions then move a quest from a later file, that quest is
  // not found yet and the move does nothing.
  for (std::size_t i = 0; i < n; ++i) {
    const Value& name = list.arr()[i];
    if (!name.isString()) {
      log::debugf("quests: task index entry {} is {}, not a file name; skipped", i, Value::kindName(name.kind()));
      continue;
    }
    registerTaskFromFile(folder, name.str());
  }
}

void QuestEngine::registerTaskFromFile(const std::filesystem::path& folder, std::string_view name) {
  if (!isPlainTaskFileName(name)) {
    log::debugf("quests: task file name \"{}\" is not a plain file name; refused", name);
    return;
  }
  const log::FileLines lines(fmt::format("quests: task file {}", name));
  const Value record = readJsonFile(folder / std::string(name), kMaxTaskFileBytes, "task file");
  if (record.isUndefined()) return;
  addQuest(decodeQuest(record, name));
}

// --- registries ------------------------------------------------------------------------------

void QuestEngine::registerAction(std::string name, Action fn) { actionFunction_[std::move(name)] = std::move(fn); }

// As with actions, a second registration under the same name replaces the first. An empty function
// still counts as registered for hasStatusProvider, but askStatus and judge treat it like a
// missing one.
void QuestEngine::registerStatusProvider(std::string name, StatusProvider fn) {
  statusProvider_[std::move(name)] = std::move(fn);
}

bool QuestEngine::hasAction(std::string_view name) const { return actionFunction_.find(name) != actionFunction_.end(); }

bool QuestEngine::hasStatusProvider(std::string_view name) const {
  return statusProvider_.find(name) != statusProvider_.end();
}

// Gives undefined when nobody answers to the name. Params that are not a record are replaced by an
// empty one, so a provider called from here is always handed a record.
Value QuestEngine::askStatus(std::string_view name, const Value& params) const {
  auto it = statusProvider_.find(name);
  if (it == statusProvider_.end() || !it->second) return {};
  return it->second(params.isRecord() ? params : Value::record());
}

// --- loading ---------------------------------------------------------------------------------

namespace {

// Unknown names are reported once, when the file is loaded; at run time such an entry is
// skipped (an action) or fails (a condition) without a word.
void reportUnknownNames(const QuestRecord& q, const QuestEngine& e) {
  auto actions = [&](const std::vector<QuestAction>& list, const std::string& where) {
    for (const QuestAction& a : list)
      if (a.actionName && !e.hasAction(*a.actionName))
        log::debugf("quest {}: {} names the unknown action \"{}\"; it will be skipped", q.id, where, *a.actionName);
  };
  for (const QuestNode& n : q.nodes) {
    actions(n.initialActions, "node " + n.id);
    for (const QuestListener& l : n.listeners) {
      actions(l.actions, "node " + n.id);
      for (const QuestCondition& c : l.conditions)
        if (c.statusName && !e.hasStatusProvider(*c.statusName))
          log::debugf("quest {}: node {} asks the unknown status \"{}\"; that condition never holds", q.id, n.id,
                      *c.statusName);
    }
  }
}

}  // namespace

// Adds the quest and then chooses its place. A saved "-2" marks it completed, a saved "-1" leaves
// it inactive, and a saved node that still exists is restored. With no saved entry, or one that
// matches no node, it starts at initSubQuest.
void QuestEngine::addQuest(std::optional<QuestRecord> record) {
  if (!record) return;
  if (find(record->id)) {
    log::debugf("quests: a second quest with the id \"{}\"; the first one stays", record->id);
    return;
  }
  reportUnknownNames(*record, *this);
  // Both values are copied now because the record is moved into the quest below, while they are
  // needed down to the last line.
  const std::string id = record->id;
  const std::optional<std::string> init = record->initSubQuest;
  // The index has to be taken before the push. Quests are only appended in this code, so stored
  // indexes stay right, and each quest sits behind its own pointer, so references to it survive
  // the growth of the list.
  byId_[id] = quests_.size();
  quests_.push_back(std::make_unique<Quest>(Quest{std::move(*record), -1, false}));
  Quest& q = *quests_.back();

  const Value saved = savedProgress_.isRecord() ? savedProgress_.get(id) : Value();
  if (!saved.isUndefined()) {
    const std::optional<std::string> node = nodeIdText(saved);
    if (node == "-2") {
      q.completed = true;
      completedOrder_.push_back(id);
      return;
    }
    if (node == "-1") return;  // inactive, whatever "initSubQuest" says
    const int index = node ? q.record.nodeIndex(*node) : -1;
    if (index >= 0) {
      enterRestored(q, index);
      return;
    }
    // The save names a node the task file no longer has: start the quest over.
    log::debugf("quest {}: the save names node {} that the quest no longer has; it starts again from "
                "\"initSubQuest\"",
                id, saved.debugString());
  }
  // A fresh start takes the ordinary route, so the first node's initial actions run, unlike those
  // of a restored node.
  if (init && *init != "-1") changeQuestSubNode(id, *init);
}

// Puts a quest back at its saved node without running the initial actions. Running them again
// would undo saved state: a node that begins with startCounter would set a counter saved at 7 back
// to 0. No change is reported either; the host refreshes the task bar once after loading.
void QuestEngine::enterRestored(Quest& q, int node) {
  q.current = node;
  setActive(q, true);
  addQuestListener(q);
}

// --- quests ----------------------------------------------------------------------------------

QuestEngine::Quest* QuestEngine::find(std::string_view questId) {
  auto it = byId_.find(questId);
  return it == byId_.end() ? nullptr : quests_[it->second].get();
}

const QuestEngine::Quest* QuestEngine::find(std::string_view questId) const {
  auto it = byId_.find(questId);
  return it == byId_.end() ? nullptr : quests_[it->second].get();
}

// An unknown quest gives nullopt, an inactive one "-1". A current node goes before the completed
// flag, so a completed quest that was moved to a node again reports that node and not "-2".
std::optional<std::string> QuestEngine::nodeOf(std::string_view questId) const {
  const Quest* q = find(questId);
  if (!q) return std::nullopt;
  if (q->current >= 0) return q->record.nodes[static_cast<std::size_t>(q->current)].id;
  return q->completed ? "-2" : "-1";
}

bool QuestEngine::active(std::string_view questId) const {
  const Quest* q = find(questId);
  return q && q->current >= 0;
}

bool QuestEngine::completed(std::string_view questId) const {
  const Quest* q = find(questId);
  return q && q->completed;
}

const QuestRecord* QuestEngine::quest(std::string_view questId) const {
  const Quest* q = find(questId);
  return q ? &q->record : nullptr;
}

const QuestNode* QuestEngine::currentNode(std::string_view questId) const {
  const Quest* q = find(questId);
  return q && q->current >= 0 ? &q->record.nodes[static_cast<std::size_t>(q->current)] : nullptr;
}

std::vector<std::string> QuestEngine::questIds() const {
  std::vector<std::string> out;
  out.reserve(quests_.size());
  for (const auto& q : quests_) out.push_back(q->record.id);
  return out;
}

// Keeps activeOrder_ free of duplicates and in order of activation. A quest that moves from node
// to node keeps its place; one that became inactive and returns goes to the end. taskRows shows
// the quests in this order.
void QuestEngine::setActive(Quest& q, bool on) {
  auto it = std::find(activeOrder_.begin(), activeOrder_.end(), q.record.id);
  if (on && it == activeOrder_.end()) activeOrder_.push_back(q.record.id);
  if (!on && it != activeOrder_.end()) activeOrder_.erase(it);
}

void QuestEngine::activeChanged() {
  if (onActiveChanged) onActiveChanged();
}

// Marks one unbroken chain of calls. Posting an event, running its actions and changing nodes nest
// inside each other, and only the outermost call resets the action count and the list of entered
// nodes. The limits therefore apply to the whole chain.
QuestEngine::Drain::Drain(QuestEngine& e) : e_(e) {
  if (e_.drainDepth_++ == 0) {
    e_.drainActions_ = 0;
    e_.drainEntered_.clear();
  }
}

// Ends a quest that loops. The completed flag is left alone, so a quest that was not completed
// before is saved as -1 and stays inactive after the next load.
void QuestEngine::stopQuest(Quest& q, std::string_view node, std::string_view why) {
  log::debugf("quests: task file {}: quest \"{}\" {} node \"{}\"; the quest stops", q.record.file, q.record.id,
              why, node);
  // This reads q.current to find the node's key, so it must come before the reset to -1.
  removeQuestListener(q);
  q.current = -1;
  setActive(q, false);
  activeChanged();
}

// Moves a quest to another node, or out of all of them. No id, or an id the quest has no node for,
// makes it inactive; "-2" also marks it completed. An unknown quest is ignored.
void QuestEngine::changeQuestSubNode(std::string_view questId, const std::optional<std::string>& nodeId) {
  const Drain drain(*this);
  Quest* q = find(questId);
  if (!q) return;
  const int oldNode = q->current;
  const int newNode = nodeId ? q->record.nodeIndex(*nodeId) : -1;
  const bool toCompleted = nodeId && *nodeId == "-2";
  // The check before the push keeps the quest from being listed twice in completedOrder_.
  auto complete = [&] {
    if (!q->completed) completedOrder_.push_back(q->record.id);
    q->completed = true;
  };
  // Moving to the current node does nothing, so its initial actions do not run again. An inactive
  // quest sent to "-2" also lands here, as both sides are -1, and still has to be marked
  // completed.
  if (oldNode == newNode) {
    if (toCompleted) complete();
    return;
  }
  // The old listeners have to go while current still names the old node, because their key is
  // built from it.
  if (oldNode >= 0) removeQuestListener(*q);
  if (newNode < 0) {
    q->current = -1;
    setActive(*q, false);
    if (toCompleted) complete();
    activeChanged();
    return;
  }
  // Quest and node index together identify an entry. Say quest 0 enters node 0, whose action moves
  // it to node 1, whose action moves it back: the list holds (0,0) and (0,1), the second (0,0) is
  // found, and the quest stops.
  const std::pair<int, int> entry{static_cast<int>(byId_.find(questId)->second), newNode};
  if (std::find(drainEntered_.begin(), drainEntered_.end(), entry) != drainEntered_.end()) {
    q->current = newNode;  // stopQuest takes the node's listeners out again: none are in
    stopQuest(*q, q->record.nodes[static_cast<std::size_t>(newNode)].id,
              "loops: its actions entered a second time, without waiting for anything,");
    return;
  }
  drainEntered_.push_back(entry);
  // current comes first because addQuestListener reads it. The listeners go in before the initial
  // actions, so an event posted by one of those actions already reaches the new node.
  q->current = newNode;
  setActive(*q, true);
  addQuestListener(*q);
  const QuestNode& n = q->record.nodes[static_cast<std::size_t>(newNode)];
  const std::string id = q->record.id;  // the quest may not be looked at once actions run
  // With the queue already running, this only appends the actions, and they run after the current
  // one has finished. Otherwise they start here and may even move the quest on before the change
  // is reported below.
  if (!n.initialActions.empty()) executeActions(n.initialActions, id, n.id);
  activeChanged();
}

// --- listeners -------------------------------------------------------------------------------

void QuestEngine::addQuestListener(const Quest& q) {
  // Files the node's listeners under each event they wait for, one entry per node and event. If
  // listeners 0 and 3 of node "2" in quest "tea" both wait for "counter", that event gets one
  // entry with key "tea_2" and listeners 0 and 3.
  if (q.current < 0) return;
  const QuestNode& n = q.record.nodes[static_cast<std::size_t>(q.current)];
  const std::string key = q.record.id + "_" + n.id;
  for (std::size_t li = 0; li < n.listeners.size(); ++li) {
    const QuestListener& l = n.listeners[li];
    if (!l.hasTriggerEvents) continue;
    for (const std::string& event : l.triggerEvents) {
      if (event.empty()) continue;
      auto& nodes = questListener_[event];
      auto it = std::find_if(nodes.begin(), nodes.end(), [&](const NodeListeners& e) { return e.key == key; });
      if (it == nodes.end()) {
        nodes.push_back({key, q.record.id, q.current, {}});
        it = nodes.end() - 1;
      }
      it->listeners.push_back(static_cast<int>(li));
    }
  }
}

void QuestEngine::removeQuestListener(const Quest& q) {
  if (q.current < 0) return;
  const std::string key = q.record.id + "_" + q.record.nodes[static_cast<std::size_t>(q.current)].id;
  // Goes through all events instead of the node's own list, so no entry with this key is left.
  // Events without entries are erased too, which lets postTriggerEvent take a missing event as the
  // end of its work.
  for (auto it = questListener_.begin(); it != questListener_.end();) {
    auto& nodes = it->second;
    nodes.erase(std::remove_if(nodes.begin(), nodes.end(), [&](const NodeListeners& e) { return e.key == key; }),
                nodes.end());
    it = nodes.empty() ? questListener_.erase(it) : std::next(it);
  }
}

std::vector<std::string> QuestEngine::listeningNodes(std::string_view eventName) const {
  std::vector<std::string> keys;
  auto it = questListener_.find(eventName);
  if (it == questListener_.end()) return keys;
  for (const NodeListeners& n : it->second) keys.push_back(n.key);
  return keys;
}

// Runs the listeners of an event in the order their nodes were registered. Only keys are collected
// first, and each is looked up again when its turn comes, because the actions of an earlier node
// can add or remove entries.
void QuestEngine::postTriggerEvent(std::string_view eventName) {
  const Drain drain(*this);
  // The nodes listening as the posting starts; one removed meanwhile is skipped, one added
  // meanwhile waits for the next posting.
  const std::vector<std::string> keys = listeningNodes(eventName);
  for (const std::string& key : keys) {
    auto ev = questListener_.find(eventName);
    // The event has lost its last entry, so none of the remaining keys can be found either.
    if (ev == questListener_.end()) return;
    auto it = std::find_if(ev->second.begin(), ev->second.end(), [&](const NodeListeners& e) { return e.key == key; });
    if (it == ev->second.end()) continue;
    const NodeListeners entry = *it;  // actions may change the registry under us
    const Quest* q = find(entry.questId);
    if (!q) continue;
    const QuestNode& node = q->record.nodes[static_cast<std::size_t>(entry.node)];
    // The loop goes on even if the first listener's actions have moved the quest. Later actions
    // are queued under the old node's id, and tryDoNextAction drops them unless the quest is at
    // that node again.
    for (int li : entry.listeners) {
      const QuestListener& l = node.listeners[static_cast<std::size_t>(li)];
      if (conditionJudge(l.conditions)) executeActions(l.actions, entry.questId, node.id);
    }
  }
}

// --- conditions ------------------------------------------------------------------------------

namespace {

enum class Order { Less, Equal, Greater, None };

// Numbers compare by value and strings character by character, so "10" comes before "9". Mixed
// kinds and NaN have no order, and every ordering operator fails on them.
Order order(const Value& a, const Value& b) {
  if (a.isNumber() && b.isNumber()) {
    const double x = a.real(), y = b.real();
    if (std::isnan(x) || std::isnan(y)) return Order::None;
    return x < y ? Order::Less : (x > y ? Order::Greater : Order::Equal);
  }
  if (a.isString() && b.isString()) {
    const int c = a.str().compare(b.str());
    return c < 0 ? Order::Less : (c > 0 ? Order::Greater : Order::Equal);
  }
  return Order::None;
}

// Two numbers are compared by value even if their kinds differ. Otherwise the kinds must match, so
// the string "1" does not equal the number 1.
bool equalByKind(const Value& a, const Value& b) {
  if (a.isUndefined() || b.isUndefined()) return false;  // a missing value equals nothing
  if (a.isNumber() && b.isNumber()) return a.real() == b.real();
  if (a.kind() != b.kind()) return false;
  return a.deepEquals(b);
}

}  // namespace

// Tells whether the answer stands in the given relation to the target. Since "!=" is the plain
// opposite of "==", it holds for a missing answer and for different kinds, where the ordering
// operators fail.
bool compareByOperator(const Value& answer, std::string_view op, const Value& target) {
  if (op == "==") return equalByKind(answer, target);
  if (op == "!=") return !equalByKind(answer, target);
  // "inc" includes both ends and "exc" is its opposite for a range in order. With the target [2,
  // 5], an answer of 5 passes "inc" and fails "exc", and 6 does the reverse. NaN fails both, as
  // does a target that is not two numbers.
  if (op == "inc" || op == "exc") {
    if (!answer.isNumber() || !target.isArray() || target.arr().size() != 2) return false;
    const Value low = target.at(0), high = target.at(1);
    if (!low.isNumber() || !high.isNumber()) return false;
    const double v = answer.real();
    if (std::isnan(v)) return false;
    const bool inside = low.real() <= v && v <= high.real();
    return op == "inc" ? inside : (v < low.real() || v > high.real());
  }
  const Order o = order(answer, target);
  if (o == Order::None) return false;
  if (op == ">") return o == Order::Greater;
  if (op == ">=") return o != Order::Less;
  if (op == "<") return o == Order::Less;
  if (op == "<=") return o != Order::Greater;
  // An operator not listed above never holds.
  return false;
}

// A condition without a checker holds as soon as its provider exists, whatever the answer. With a
// checker, every entry must hold. An answer that is not a record gives undefined for each key,
// which passes "!=" only.
bool QuestEngine::judge(const QuestCondition& c) const {
  if (c.missing || !c.statusName) return false;
  auto it = statusProvider_.find(*c.statusName);
  if (it == statusProvider_.end() || !it->second) return false;
  const Value answer = it->second(c.params);
  if (!c.checker) return true;
  for (const QuestChecker& k : *c.checker) {
    if (!k.key || !k.op) return false;
    if (!compareByOperator(answer.isRecord() ? answer.get(*k.key) : Value(), *k.op, k.value)) return false;
  }
  return true;
}

// An empty list holds, so a listener without conditions reacts to each posting of its event.
bool QuestEngine::conditionJudge(const std::vector<QuestCondition>& conditions) const {
  return std::all_of(conditions.begin(), conditions.end(), [&](const QuestCondition& c) { return judge(c); });
}

// --- the action queue --------------------------------------------------------------------------

void QuestEngine::executeActions(const std::vector<QuestAction>& actions, std::optional<std::string> questId,
                                 std::optional<std::string> nodeId) {
  const Drain drain(*this);
  // Each entry carries its own copy of the action and the node it came from, because it may wait
  // until long after the caller has returned. Without a quest id an entry is never judged stale.
  for (const QuestAction& a : actions) queue_.push_back({a, questId, nodeId});
  tryDoNextAction();
}

void QuestEngine::tryDoNextAction() {
  // The actions' continue callbacks come back here; while this loop runs they only clear
  // the flag and the loop takes the next entry, so a long queue does not nest calls.
  if (draining_) return;
  const Drain drain(*this);
  draining_ = true;
  // An action that has not continued yet leaves executing_ set and ends the loop. Its continue
  // callback later calls this method again, and the rest of the queue follows.
  while (!executing_ && !queue_.empty()) {
    Entry e = std::move(queue_.front());
    queue_.pop_front();
    Quest* q = e.questId ? find(*e.questId) : nullptr;
    if (e.questId) {
      // An entry counts only while its quest is at the node that queued it. If node "1" lists a
      // move to "2" and then a second action, that second action still carries "1" when its turn
      // comes and is dropped. Actions listed after a move therefore do not run.
      const bool fresh = q && q->current >= 0 && q->record.nodes[static_cast<std::size_t>(q->current)].id == e.nodeId;
      if (!fresh) continue;  // its quest moved on: stale
    }
    // Stale entries were dropped above and do not count towards the limit. Entries without a quest
    // have nothing to stop and are simply discarded once it is reached.
    if (drainActions_ >= kMaxQuestActionsPerDrain) {
      // Whatever queues more past the limit is a loop through the game (an action whose
      // effect posts the event that runs it again): its quest stops, and so its entries
      // still waiting turn stale.
      if (q) stopQuest(*q, *e.nodeId, fmt::format("ran more than {} actions in a row, the last in", kMaxQuestActionsPerDrain));
      continue;
    }
    ++drainActions_;
    executeAction(e.action);
  }
  draining_ = false;
}

void QuestEngine::executeAction(const QuestAction& action) {
  // Each action's continue works once: a second call would start a later action twice.
  auto called = std::make_shared<bool>(false);
  // All copies of the callback share one flag, so the guard holds wherever the action keeps them.
  Continue done = [this, called, name = action.actionName.value_or("")] {
    if (*called) {
      log::debugf("quests: action \"{}\" continued twice; the second time is ignored", name);
      return;
    }
    *called = true;
    // The flag must be cleared first, or the loop would see an action still running and take
    // nothing from the queue.
    executing_ = false;
    tryDoNextAction();
  };
  // An action without a name, or with an unknown one, continues at once so that the queue goes on
  // behind it.
  if (!action.actionName) {
    done();
    return;
  }
  auto it = actionFunction_.find(*action.actionName);
  if (it == actionFunction_.end() || !it->second) {
    done();
    return;
  }
  // This has to be set before the call. An action may continue at once, which clears the flag;
  // setting it afterwards would leave it on and block the queue.
  executing_ = true;
  const Action fn = it->second;  // a registration made by the action itself cannot pull it away
  fn(action.params, done);
}

// Registers the actions the engine carries out itself. Each calls done() even when a parameter is
// missing, because the queue waits for it. A changeQuestNode without "subQuestId" makes the quest
// inactive.
void QuestEngine::registerOwnActions() {
  auto text = [](const Value& params, std::string_view key) { return nodeIdText(params.get(key)); };
  registerAction("changeQuestNode", [this, text](const Value& params, const Continue& done) {
    if (const auto quest = text(params, "questId")) changeQuestSubNode(*quest, text(params, "subQuestId"));
    done();
  });
  // Starting a counter that is already running sets it back to 0.
  registerAction("startCounter", [this, text](const Value& params, const Continue& done) {
    if (const auto name = text(params, "counterName")) setCounter(*name, {true, 0});
    done();
  });
  // The counter stays in the list, inactive and at 0, and setTaskCounter passes it over until it
  // is started again.
  registerAction("endCounter", [this, text](const Value& params, const Continue& done) {
    if (const auto name = text(params, "counterName")) setCounter(*name, {false, 0});
    done();
  });
}

// --- counters --------------------------------------------------------------------------------

void QuestEngine::setCounter(std::string_view name, QuestCounter c) {
  for (auto& [n, v] : counters_)
    if (n == name) {
      v = c;
      return;
    }
  counters_.emplace_back(std::string(name), c);
}

// The pointer leads into counters_ and must not be kept: setCounterRecord clears that list.
const QuestCounter* QuestEngine::counter(std::string_view name) const {
  for (const auto& [n, v] : counters_)
    if (n == name) return &v;
  return nullptr;
}

// Counts one step on an active counter; an unknown or inactive one changes nothing and posts
// nothing. All counters share the event "counter", which does not carry the name, so a listener's
// condition has to ask for the counter it means.
void QuestEngine::setTaskCounter(std::string_view name) {
  for (auto& [n, v] : counters_)
    if (n == name) {
      if (!v.active) return;
      // The count rises before the event goes out, so conditions see the new value: a step from 4
      // to 5 already satisfies ">=" 5. The method returns right after posting because the actions
      // may have changed the list being walked.
      v.count += 1;
      postTriggerEvent("counter");
      return;
    }
}

// --- the save and the registry -------------------------------------------------------------

Value QuestEngine::progressRecord() const {
  // Every loaded quest gets an entry, the inactive ones too. Their -1 keeps addQuest from starting
  // them at initSubQuest on the next load.
  Value rec = Value::record();
  for (const auto& q : quests_) {
    if (q->current >= 0)
      rec.rec().set(q->record.id, q->record.nodes[static_cast<std::size_t>(q->current)].id);
    else
      rec.rec().set(q->record.id, q->completed ? -2 : -1);
  }
  return rec;
}

Value QuestEngine::counterRecord() const {
  Value rec = Value::record();
  // An active counter at 3 is written as [1, 3], the form setCounterRecord reads back.
  for (const auto& [name, c] : counters_) rec.rec().set(name, Value::array({c.active ? 1 : 0, c.count}));
  return rec;
}

void QuestEngine::setCounterRecord(const Value& record) {
  // The record replaces all counters and is not merged with them; without a usable record the list
  // stays empty.
  counters_.clear();
  if (!record.isRecord()) {
    if (!record.isUndefined()) log::debugf("quest counters: {} is not a record; none kept", record.debugString());
    return;
  }
  for (const auto& [name, pair] : record.rec()) {
    const Value a = pair.at(0), c = pair.at(1);
    if (!pair.isArray() || pair.arr().size() != 2 || !a.isNumber() || !c.isNumber() || !std::isfinite(c.real())) {
      log::debugf("quest counter {}: {} is not [active, count]; left out", name, pair.debugString());
      continue;
    }
    // The active flag is stored as a number, so 1 reads as active and 0 as inactive.
    counters_.emplace_back(name, QuestCounter{a.real() >= 0.5, c.real()});
  }
}

// With 1 only quests at a node are listed, with 2 only completed ones, and with any other value
// all of them. A completed quest that is at a node again appears in both selections.
Value QuestEngine::questMapValue(int which) const {
  Value rec = Value::record();
  for (const auto& q : quests_) {
    if (which == 1 && q->current < 0) continue;
    if (which == 2 && !q->completed) continue;
    Value v = Value::record();
    v.rec().set("id", q->record.id);
    v.rec().set("questType", q->record.questType);
    if (q->current >= 0)
      v.rec().set("currentTask", nodeValue(q->record, q->record.nodes[static_cast<std::size_t>(q->current)]));
    rec.rec().set(q->record.id, v);
  }
  return rec;
}

std::vector<QuestTaskRow> QuestEngine::taskRows() const {
  std::vector<QuestTaskRow> rows;
  for (const std::string& id : activeOrder_) {
    const Quest* q = find(id);
    if (!q || q->current < 0) continue;
    const QuestNode& n = q->record.nodes[static_cast<std::size_t>(q->current)];
    QuestTaskRow row;
    row.questId = id;
    row.questType = q->record.questType;
    row.describe = n.describe;
    // Progress rows come from the node's first listener: at each position with a text in
    // "triggerDescribe", the event there names the provider and the condition there gives
    // its params and (first checker) its target. A position without them shows no row.
    if (!n.listeners.empty()) {
      const QuestListener& l = n.listeners.front();
      // The three lists are matched by position and may differ in length, hence the bounds checks.
      // With the texts "" and "Cups sold", position 0 gives no line, and position 1 gives one from
      // the second event and the second condition. A condition without a checker has no target to
      // show and is left out.
      for (std::size_t i = 0; i < l.triggerDescribe.size(); ++i) {
        if (l.triggerDescribe[i].empty()) continue;
        if (i >= l.triggerEvents.size() || l.triggerEvents[i].empty() || i >= l.conditions.size()) continue;
        const QuestCondition& c = l.conditions[i];
        if (c.missing || !c.checker || c.checker->empty()) continue;
        row.lines.push_back({l.triggerDescribe[i], l.triggerEvents[i], c.params, c.checker->front().value});
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace fw::game
