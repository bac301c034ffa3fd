#pragma once
// The quests as the modules below the story see them, and the one thing the quests ask of
// the HUD. The story's quest system fills the quest slots when its module registers; the
// HUD fills the task-bar slot. Until a slot is filled (a world without that module, as in a
// lower module's tests) its helper answers "nothing":
//
//   draw_questSign(x, y)      creates the quest marker at (x, y) on layer "Instances" and
//                             answers it; the owner keeps it while its HasQuest is set and
//                             destroys it when that is cleared. -4 (none) without quests.
//   get_quest_node(id)        the quest's current node id, "-2" completed, "-1" inactive;
//                             nullopt for a quest that was not loaded (and without quests)
//   setTaskCounter(name)      counts one on an active quest counter and posts "counter";
//                             an inactive or unknown counter changes nothing
//   activeQuestRows()         what the task bar lists: one row per active quest, in the
//                             quest system's order (rebuilt by the HUD in taskbar_update)
//   questStatusValue(s, p)    the "value" the status provider s answers for params p now
//                             (the task bar's live progress, asked every frame: cheap, and
//                             it changes nothing); undefined for an unknown provider
//
//   taskbar_update()          the HUD rebuilds its task-bar rows from activeQuestRows();
//                             the quest system calls it whenever the active quests change
//                             and once when it is made. Nothing happens without a HUD.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.hpp"
#include "engine/runtime/ids.hpp"

namespace fw::game {

// One progress line of a task-bar row: the line's text followed by "(value/target)".
struct QuestProgressLine {
  std::string describe;  // localisation key of the line's text (never "")
  std::string status;    // the status provider that answers the current value
  Value params;          // the record handed to it
  Value target;          // shown after the slash
};

// One active quest as the task bar lists it.
struct QuestTaskRow {
  std::string questId;
  int questType = 0;     // 3: the dungeon's bar; 4: neither bar; else the town's. Also the header's frame.
  std::string describe;  // localisation key of the task text; "": the quest takes no row
  std::vector<QuestProgressLine> lines;
};

struct QuestServices {
  std::function<InstanceId(double x, double y)> drawSign;
  std::function<std::optional<std::string>(std::string_view questId)> node;
  std::function<void(std::string_view counterName)> countTask;
  std::function<std::vector<QuestTaskRow>()> activeRows;
  std::function<Value(std::string_view status, const Value& params)> statusValue;
  // Filled by the HUD.
  std::function<void()> taskbarUpdate;
};

QuestServices& questServices();

InstanceId draw_questSign(double x, double y);
std::optional<std::string> get_quest_node(std::string_view questId);
void setTaskCounter(std::string_view counterName);
std::vector<QuestTaskRow> activeQuestRows();
Value questStatusValue(std::string_view status, const Value& params);
void taskbar_update();

}  // namespace fw::game
