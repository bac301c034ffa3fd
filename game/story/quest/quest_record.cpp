/*
 * Turns the parsed value of a task file into typed quest records, keeping whatever parts are
 * usable. decodeQuest checks the id and the top fields, then hands each node to decodeNode, which
 * descends through listeners to conditions, checkers and actions. An At goes down with the calls
 * and grows by a step at each level, so a debug line can name the exact field. The opt helpers
 * give a missing field and one of the wrong kind the same absent result, but log only the second.
 */
#include "game/story/quest/quest_record.hpp"

#include <cmath>

#include "engine/core/log.hpp"

namespace fw::game {

namespace {

// Where a debug line points: the file and the path of the field inside it.
struct At {
  // Only a view: the file name passed to decodeQuest must outlive the At values, which it does
  // because they are used only during that call.
  std::string_view file;
  std::string path;
  // The dot is left out at the root, so "subQuest", "0", "listeners" and index 2 in turn give
  // subQuest.0.listeners[2].
  At operator/(std::string_view part) const { return {file, path.empty() ? std::string(part) : path + "." + std::string(part)}; }
  At operator[](std::size_t i) const { return {file, path + "[" + std::to_string(i) + "]"}; }
};

void wrongKind(const At& at, const char* wanted, const Value& got) {
  log::debugf("task file {}: {} should be {}, not {}; left out", at.file, at.path, wanted,
              Value::kindName(got.kind()));
}

// A member of a record; undefined when absent.
Value member(const Value& rec, std::string_view key) { return rec.isRecord() ? rec.get(key) : Value(); }

std::optional<std::string> optText(const Value& rec, std::string_view key, const At& at) {
  const Value v = member(rec, key);
  if (v.isUndefined()) return std::nullopt;
  if (!v.isString()) {
    wrongKind(at / key, "a text", v);
    return std::nullopt;
  }
  return v.str();
}

// A list field; nullptr when absent or of another kind (with a debug line then).
const Array* optList(const Value& rec, std::string_view key, const At& at) {
  const Value v = member(rec, key);
  if (v.isUndefined()) return nullptr;
  if (!v.isArray()) {
    wrongKind(at / key, "a list", v);
    return nullptr;
  }
  return &v.arr();
}

// The first kMaxTaskEntries entries of a list, with one debug line for the rest.
std::size_t boundedSize(const Array& list, const At& at) {
  // The list itself is not cut, so callers must loop to the returned size. A list of 1000 passes
  // silently; one of 1001 logs a line and gives 1000.
  if (list.size() <= kMaxTaskEntries) return list.size();
  log::debugf("task file {}: {} has {} entries; only the first {} are read", at.file, at.path, list.size(),
              kMaxTaskEntries);
  return kMaxTaskEntries;
}

Value optParams(const Value& rec, const At& at) {
  const Value v = member(rec, "params");
  if (v.isUndefined()) return Value::record();
  if (!v.isRecord()) {
    wrongKind(at / "params", "a record", v);
    return Value::record();
  }
  return v;
}

std::vector<QuestAction> decodeActions(const Value& rec, std::string_view key, const At& at) {
  std::vector<QuestAction> out;
  const Array* list = optList(rec, key, at);
  if (!list) return out;
  const At here = at / key;
  const std::size_t n = boundedSize(*list, here);
  for (std::size_t i = 0; i < n; ++i) {
    const Value& e = (*list)[i];
    if (!e.isRecord()) {
      wrongKind(here[i], "an action record", e);
      // Nothing pairs with actions by position, so a bad entry can go; the others keep their
      // order, which is the order they are queued in.
      continue;
    }
    QuestAction a;
    // A record without a usable name still becomes an entry, with actionName empty.
    a.actionName = optText(e, "actionName", here[i]);
    a.params = optParams(e, here[i]);
    out.push_back(std::move(a));
  }
  return out;
}

// A positional list of texts: an entry of another kind keeps its place as "".
std::vector<std::string> decodeTexts(const Array& list, const At& at) {
  std::vector<std::string> out;
  const std::size_t n = boundedSize(list, at);
  for (std::size_t i = 0; i < n; ++i) {
    const Value& e = list[i];
    if (e.isString()) {
      out.push_back(e.str());
    } else {
      // An undefined entry also becomes "", but without a debug line.
      if (!e.isUndefined()) wrongKind(at[i], "a text", e);
      out.emplace_back();
    }
  }
  return out;
}

std::vector<QuestChecker> decodeCheckers(const Array& list, const At& at) {
  std::vector<QuestChecker> out;
  const std::size_t n = boundedSize(list, at);
  for (std::size_t i = 0; i < n; ++i) {
    const Value& e = list[i];
    if (!e.isRecord()) {
      // A checker that is not a record fails, so its condition never holds; kept as such.
      wrongKind(at[i], "a checker record", e);
      // Dropping it would leave the condition with fewer checks, and it might then hold.
      out.push_back({});
      continue;
    }
    QuestChecker c;
    c.key = optText(e, "key", at[i]);
    c.op = optText(e, "operator", at[i]);
    // The target is taken as it stands, undefined if absent; its kind matters only when the
    // comparison runs.
    c.value = member(e, "value");
    out.push_back(std::move(c));
  }
  return out;
}

std::vector<QuestCondition> decodeConditions(const Array& list, const At& at) {
  std::vector<QuestCondition> out;
  const std::size_t n = boundedSize(list, at);
  for (std::size_t i = 0; i < n; ++i) {
    const Value& e = list[i];
    QuestCondition c;
    if (!e.isRecord()) {
      wrongKind(at[i], "a condition record", e);
      // The entry is kept so that later conditions still line up with their triggerEvents.
      c.missing = true;
      out.push_back(std::move(c));
      continue;
    }
    c.statusName = optText(e, "statusName", at[i]);
    c.params = optParams(e, at[i]);
    // An absent field leaves checker unset, which asks only that the provider exists. A field of
    // the wrong kind must not read the same way, so it gets one empty checker, which fails for
    // lack of a key.
    if (const Array* checkers = optList(e, "checker", at[i]))
      c.checker = decodeCheckers(*checkers, at[i] / "checker");
    else if (!member(e, "checker").isUndefined())
      c.checker = std::vector<QuestChecker>{QuestChecker{}};  // a checker of the wrong kind fails
    out.push_back(std::move(c));
  }
  return out;
}

QuestListener decodeListener(const Value& rec, const At& at) {
  QuestListener l;
  if (const Array* events = optList(rec, "triggerEvents", at)) {
    // Set for an empty list too, which tells it apart from an absent field, where triggerEvents is
    // just as empty.
    l.hasTriggerEvents = true;
    l.triggerEvents = decodeTexts(*events, at / "triggerEvents");
  }
  if (const Array* describe = optList(rec, "triggerDescribe", at))
    l.triggerDescribe = decodeTexts(*describe, at / "triggerDescribe");
  if (const Array* conditions = optList(rec, "conditions", at))
    l.conditions = decodeConditions(*conditions, at / "conditions");
  l.actions = decodeActions(rec, "actions", at);
  return l;
}

QuestNode decodeNode(std::string key, const Value& rec, const At& at) {
  QuestNode n;
  // The key is the identity because nodeIndex compares against it; a differing "id" field is only
  // logged.
  n.id = std::move(key);
  if (auto id = optText(rec, "id", at); id && *id != n.id)
    log::debugf("task file {}: {} has the id \"{}\"; the node goes by its key \"{}\"", at.file, at.path, *id, n.id);
  n.describe = optText(rec, "describe", at).value_or("");
  n.initialActions = decodeActions(rec, "initialActions", at);
  if (const Array* listeners = optList(rec, "listeners", at)) {
    const At here = at / "listeners";
    const std::size_t count = boundedSize(*listeners, here);
    for (std::size_t i = 0; i < count; ++i) {
      const Value& e = (*listeners)[i];
      if (!e.isRecord()) {
        wrongKind(here[i], "a listener record", e);
        continue;
      }
      n.listeners.push_back(decodeListener(e, here[i]));
    }
  }
  return n;
}

}  // namespace

// The pointer goes into nodes, so it is good only until that vector changes.
const QuestNode* QuestRecord::node(std::string_view nodeId) const {
  const int i = nodeIndex(nodeId);
  return i < 0 ? nullptr : &nodes[static_cast<std::size_t>(i)];
}

int QuestRecord::nodeIndex(std::string_view nodeId) const {
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].id == nodeId) return static_cast<int>(i);
  return -1;
}

std::optional<QuestRecord> decodeQuest(const Value& record, std::string_view file) {
  const At at{file, ""};
  if (!record.isRecord()) {
    log::debugf("task file {}: holds {}, not a quest record; no quest loaded from it", file,
                Value::kindName(record.kind()));
    return std::nullopt;
  }
  const Value id = record.get("id");
  if (!id.isString() || id.str().empty()) {
    log::debugf("task file {}: the quest has no text \"id\"; no quest loaded from it", file);
    return std::nullopt;
  }
  QuestRecord q;
  q.file = std::string(file);
  q.id = id.str();
  const Value init = record.get("initSubQuest");
  if (!init.isUndefined()) {
    // Going through nodeIdText lets a file write either 0 or "0" for the same node.
    q.initSubQuest = nodeIdText(init);
    if (!q.initSubQuest) wrongKind(at / "initSubQuest", "a node id", init);
  }
  const Value type = record.get("questType");
  // The range is checked before the cast because converting a double that does not fit an int is
  // undefined behaviour. A fraction is cut, so 2.7 becomes 2; a number outside the range is logged
  // and leaves questType at 0.
  if (type.isNumber() && std::isfinite(type.real()) && std::fabs(type.real()) < 1e6) {
    q.questType = static_cast<int>(type.real());
  } else if (!type.isUndefined()) {
    wrongKind(at / "questType", "a number", type);
  }
  const Value sub = record.get("subQuest");
  if (sub.isRecord()) {
    std::size_t kept = 0;
    for (const auto& [key, node] : sub.rec()) {
      const At here = at / "subQuest" / key;
      // Tested before the entry is looked at, so exactly 1000 good nodes give no line. Skipped
      // entries do not count towards the limit.
      if (kept == kMaxTaskNodes) {
        log::debugf("task file {}: more than {} nodes; the rest are left out", file, kMaxTaskNodes);
        break;
      }
      // A node under "-1" or "-2" could not be told from the inactive and completed marks in a
      // save.
      if (key == "-1" || key == "-2" || key.empty()) {
        log::debugf("task file {}: node id \"{}\" is reserved; the node is left out", file, key);
        continue;
      }
      if (!node.isRecord()) {
        wrongKind(here, "a node record", node);
        continue;
      }
      q.nodes.push_back(decodeNode(key, node, here));
      ++kept;
    }
  } else if (!sub.isUndefined()) {
    wrongKind(at / "subQuest", "a record of nodes", sub);
  }
  return q;
}

std::optional<std::string> nodeIdText(const Value& v) {
  if (v.isString()) return v.str();
  // 3.0 gives "3" and 2.5 gives none. Below 1e15 whole doubles are exact and fit a long long, so
  // the digits are the number's own.
  if (v.isReal() && std::isfinite(v.real()) && std::floor(v.real()) == v.real() && std::fabs(v.real()) < 1e15)
    return std::to_string(static_cast<long long>(v.real()));
  return std::nullopt;
}

Value nodeValue(const QuestRecord& quest, const QuestNode& node) {
  Value r = Value::record();
  r.rec().set("id", node.id);
  r.rec().set("describe", node.describe);
  // Quest "10" with node "0" gives "10_0", the same form as the engine's listener keys.
  r.rec().set("subDiffTaskId", quest.id + "_" + node.id);
  r.rec().set("taskId", quest.id);
  r.rec().set("subTaskId", node.id);
  return r;
}

}  // namespace fw::game
