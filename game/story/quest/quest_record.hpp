#pragma once
// A quest as the task files describe it, decoded once into typed records. The engine
// (quest_engine.hpp) walks these; the dynamic Value stays only where the data itself is
// open-ended: the params a condition hands its status provider or an action receives, and
// a checker's target.
//
// Task file (one JSON object):
//   {"id": "10", "initSubQuest": "0", "questType": 1,
//    "subQuest": {"0": {"id": "0", "describe": "key", "initialActions": [action...],
//                       "listeners": [{"triggerEvents": ["itemCount"], "triggerDescribe": ["key"],
//                                      "conditions": [{"statusName": "itemCount", "params": {...},
//                                                      "checker": [{"key": "value", "operator": ">=",
//                                                                   "value": 3}]}],
//                                      "actions": [{"actionName": "changeQuestNode", "params": {...}}]}]}}}
//
// Decoding never fails the whole file for one bad part: a field of the wrong kind is one
// debug line (naming the file and the field) and counts as absent; a list entry of the
// wrong kind is left out where the list is not positional ("initialActions", "actions",
// "listeners", "checker") and kept as an empty entry where positions pair up ("triggerEvents"
// with "triggerDescribe" and "conditions"). Only a record without a text "id" is refused.
//
// Limits, checked before anything is kept: kMaxTaskNodes nodes a quest, kMaxTaskEntries
// entries in any one list; the rest of a longer list is left out with one debug line.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.hpp"

namespace fw::game {

inline constexpr std::size_t kMaxTaskNodes = 1000;
inline constexpr std::size_t kMaxTaskEntries = 1000;

struct QuestAction {
  std::optional<std::string> actionName;  // none: the entry is skipped when its turn comes
  Value params = Value::record();         // always a record
};

struct QuestChecker {
  std::optional<std::string> key;       // none: the checker fails
  std::optional<std::string> op;        // ">", ">=", "<", "<=", "==", "!=", "inc", "exc"
  Value value;                          // the target; [low, high] for "inc" and "exc"
};

struct QuestCondition {
  bool missing = false;                  // an entry that was not a record: it fails
  std::optional<std::string> statusName;
  Value params = Value::record();        // always a record
  std::optional<std::vector<QuestChecker>> checker;  // none: holds once the provider exists
};

struct QuestListener {
  bool hasTriggerEvents = false;          // without the field it is never registered
  std::vector<std::string> triggerEvents;  // "" where an entry was not a text (skipped)
  std::vector<std::string> triggerDescribe;  // "" for no progress row at that position
  std::vector<QuestCondition> conditions;
  std::vector<QuestAction> actions;
};

struct QuestNode {
  std::string id;                         // its key in "subQuest"
  std::string describe;                   // "" takes no task-bar row
  std::vector<QuestAction> initialActions;
  std::vector<QuestListener> listeners;
};

struct QuestRecord {
  std::string file;  // the task file it came from, for debug lines
  std::string id;
  std::optional<std::string> initSubQuest;  // none or "-1": loads inactive
  int questType = 0;
  std::vector<QuestNode> nodes;             // in file order

  const QuestNode* node(std::string_view nodeId) const;
  int nodeIndex(std::string_view nodeId) const;  // -1 when absent
};

// Decodes a task file's record; `file` names it in debug lines. None (with a debug line)
// for a value that is not a record or a record without a text "id".
std::optional<QuestRecord> decodeQuest(const Value& record, std::string_view file);

// A node id as data writes it: a text as is, a whole number as its digits ("-2" from -2);
// none for anything else.
std::optional<std::string> nodeIdText(const Value& v);

// The registry's and the dumps' view of a node (its id, describe and the three keys the
// engine gives it: subDiffTaskId, taskId, subTaskId).
Value nodeValue(const QuestRecord& quest, const QuestNode& node);

}  // namespace fw::game
