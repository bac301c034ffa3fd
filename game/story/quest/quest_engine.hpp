#pragma once
// QuestEngine: the quests of one run, their listeners, the status providers and actions
// they name, the serial action queue and the quest counters. obj_questSystem builds one when
// it is made (for the run) and drops it at its clean-up; tests build their own.
//
// Sections and call flow:
//   registries   registerAction / registerStatusProvider (quest_providers.cpp, quest_actions.cpp)
//   loading      readTask(folder) -> registerTaskFromFile(name) -> addQuest(record)
//                addQuest restores the node the save names (no initial actions) or enters
//                "initSubQuest" through changeQuestSubNode
//   node change  changeQuestSubNode(Q, N): old node's listeners out, new node's in, its
//                initial actions queued, the task bar refreshed
//   events       postTriggerEvent(E): the nodes listening to E as they stand when it starts;
//                each listener whose conditions hold (conditionJudge) queues its actions
//   queue        executeActions -> tryDoNextAction -> executeAction -> the action -> its
//                continue callback -> tryDoNextAction. One action at a time, first in first
//                out; an entry queued for a node its quest has left is dropped when its turn
//                comes.
//   bounds       a drain is everything one outside call sets going (a node change, an event,
//                a continue that came back later): task files can make it endless (two nodes
//                whose initial actions move the quest to each other), so within one drain a
//                quest entering a node it already entered stops (inactive, with one debug
//                line naming its file, the quest and the node), and past
//                kMaxQuestActionsPerDrain actions each further entry stops its quest too.
//                The game goes on; the quest starts again only when something starts it.
//   counters     startCounter / endCounter (actions), setTaskCounter (the dungeon's exit)
//   saving       progressRecord ("subQuestNode"), counterRecord ("questCounter")
//
// Node ids are texts; "-1" (inactive) and "-2" (completed) are reserved and never nodes.
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.hpp"
#include "game/core/contracts/quests.hpp"
#include "game/story/quest/quest_record.hpp"

namespace fw::game {

// Index and sizes of the task folder: "index.txt" names the task files beside it.
inline constexpr std::size_t kMaxTaskIndexBytes = 64u << 10;
inline constexpr std::size_t kMaxTaskFileBytes = 1u << 20;
inline constexpr std::size_t kMaxTaskFiles = 1000;
// Actions one drain runs before it stops the quests still queueing more (the shipped quests
// run a handful at a time).
inline constexpr std::size_t kMaxQuestActionsPerDrain = 10000;

// A task-file name as the index lists it: a plain file name, no folder part, no "..", not
// absolute (so no index reaches a file outside the task folder).
bool isPlainTaskFileName(std::string_view name);

struct QuestCounter {
  bool active = false;
  double count = 0;
};

class QuestEngine {
 public:
  using Continue = std::function<void()>;
  using Action = std::function<void(const Value& params, const Continue& done)>;
  using StatusProvider = std::function<Value(const Value& params)>;  // answers a record
  // Called whenever the set of active quests or their nodes changed (the task bar).
  std::function<void()> onActiveChanged;

  // --- registries ------------------------------------------------------------------------
  void registerAction(std::string name, Action fn);
  void registerStatusProvider(std::string name, StatusProvider fn);
  bool hasAction(std::string_view name) const;
  bool hasStatusProvider(std::string_view name) const;
  // The provider's answer record; undefined for an unknown provider.
  Value askStatus(std::string_view name, const Value& params) const;

  // --- loading ---------------------------------------------------------------------------
  // The save's progress record (quest id -> node id, -2, -1), consulted by addQuest.
  void setSavedProgress(Value progress) { savedProgress_ = std::move(progress); }
  // Reads folder/index.txt and every task file it lists, in list order.
  void readTask(const std::filesystem::path& folder);
  void registerTaskFromFile(const std::filesystem::path& folder, std::string_view name);
  void addQuest(std::optional<QuestRecord> quest);

  // --- quests ----------------------------------------------------------------------------
  bool loaded(std::string_view questId) const { return find(questId) != nullptr; }
  // The current node's id, "-2" completed, "-1" inactive; none for a quest not loaded.
  std::optional<std::string> nodeOf(std::string_view questId) const;
  bool active(std::string_view questId) const;
  bool completed(std::string_view questId) const;
  const QuestRecord* quest(std::string_view questId) const;
  const QuestNode* currentNode(std::string_view questId) const;
  // Every loaded quest id, in loading order.
  std::vector<std::string> questIds() const;
  std::vector<std::string> activeIds() const { return activeOrder_; }

  void startQuest(std::string_view questId) { changeQuestSubNode(questId, std::string("0")); }
  // The actions the engine itself answers: changeQuestNode, startCounter, endCounter.
  void registerOwnActions();
  void changeQuestSubNode(std::string_view questId, const std::optional<std::string>& nodeId);

  // --- events and conditions ---------------------------------------------------------------
  void postTriggerEvent(std::string_view eventName);
  bool conditionJudge(const std::vector<QuestCondition>& conditions) const;
  // The node registry keys listening to an event, in the registry's order.
  std::vector<std::string> listeningNodes(std::string_view eventName) const;

  // --- the action queue --------------------------------------------------------------------
  void executeActions(const std::vector<QuestAction>& actions, std::optional<std::string> questId,
                      std::optional<std::string> nodeId);
  void tryDoNextAction();
  bool isActionExecuting() const { return executing_; }
  std::size_t pendingActions() const { return queue_.size(); }

  // --- counters ------------------------------------------------------------------------------
  void setCounter(std::string_view name, QuestCounter c);
  const QuestCounter* counter(std::string_view name) const;
  void setTaskCounter(std::string_view name);
  const std::vector<std::pair<std::string, QuestCounter>>& counters() const { return counters_; }

  // --- the save and the registry -----------------------------------------------------------
  // "subQuestNode": quest id -> node id (text), else -2 completed, else -1.
  Value progressRecord() const;
  // "questCounter": name -> [active 0/1, count].
  Value counterRecord() const;
  // Takes a "questCounter" record; entries that are not [number, number] are left out.
  void setCounterRecord(const Value& record);
  // quest id -> {id, questType, currentTask}: the registry's allQuestMap and its two subsets.
  Value questMapValue(int which) const;  // 0 all, 1 active, 2 completed
  // What the task bar lists, active quests in the order they became active.
  std::vector<QuestTaskRow> taskRows() const;

 private:
  struct Quest {
    QuestRecord record;
    int current = -1;  // index of the current node, -1 none
    bool completed = false;
  };
  struct Entry {
    QuestAction action;
    std::optional<std::string> questId, nodeId;
  };
  // One node's listeners on one event, by index into its node.
  struct NodeListeners {
    std::string key;  // the node's registry key, quest id + "_" + node id
    std::string questId;
    int node = -1;
    std::vector<int> listeners;
  };

  Quest* find(std::string_view questId);
  const Quest* find(std::string_view questId) const;
  void enterRestored(Quest& q, int node);
  void addQuestListener(const Quest& q);
  void removeQuestListener(const Quest& q);
  void setActive(Quest& q, bool on);
  void activeChanged();
  void executeAction(const QuestAction& action);
  bool judge(const QuestCondition& c) const;
  // Makes the quest inactive for a loop its file describes (see "bounds"), with the debug line.
  void stopQuest(Quest& q, std::string_view node, std::string_view why);

  // Marks one outside call into the engine; the outermost begins a new drain.
  class Drain {
   public:
    explicit Drain(QuestEngine& e);
    ~Drain() { --e_.drainDepth_; }
    Drain(const Drain&) = delete;
    Drain& operator=(const Drain&) = delete;

   private:
    QuestEngine& e_;
  };

  std::vector<std::unique_ptr<Quest>> quests_;  // loading order; never shrinks during a run
  std::map<std::string, std::size_t, std::less<>> byId_;
  std::vector<std::string> activeOrder_;
  std::vector<std::string> completedOrder_;
  // event -> the nodes listening to it, in the order they registered.
  std::map<std::string, std::vector<NodeListeners>, std::less<>> questListener_;
  std::map<std::string, Action, std::less<>> actionFunction_;
  std::map<std::string, StatusProvider, std::less<>> statusProvider_;
  std::deque<Entry> queue_;
  bool executing_ = false;
  bool draining_ = false;
  int drainDepth_ = 0;
  std::size_t drainActions_ = 0;                  // actions run in this drain
  std::vector<std::pair<int, int>> drainEntered_;  // (quest, node) entered in this drain
  std::vector<std::pair<std::string, QuestCounter>> counters_;
  Value savedProgress_ = Value::record();
};

// Equality and ordering as conditions compare (exposed for the tests): equality by kind
// (a text never equals a number; a missing value equals nothing), ordering only of two
// numbers or two texts, "inc"/"exc" only of a number against [low, high].
bool compareByOperator(const Value& answer, std::string_view op, const Value& target);

}  // namespace fw::game
