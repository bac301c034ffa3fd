#pragma once
// The quest task bar on the left edge of the HUD: for every quest in progress, a header
// strip by quest type, the current task's description and one line per shown condition
// with its live progress ("Pick 3 apples(1/3)"). Town and dungeon keep their own rows.
//
//   hud_taskbar_update  rebuilds both lists from the quests in progress (the quest system
//                       calls core's taskbar_update, which the HUD fills with this, whenever
//                       a quest's node changes or a quest ends) and lays them out: type 3
//                       goes to the dungeon list, type 4 is shown nowhere, every other type
//                       to the town list
//   init_taskbar_size   the layout: rows measured with the target standing in for the
//                       progress (so a row is tall enough once the progress reaches it), at
//                       least 112 pixels each, stacked; the frame min(240, total) high and
//                       centred on the left edge; an empty list keeps the frame as it was
//   draw                the frame calls the content every interface draw; the progress is
//                       asked of the quest status providers every frame (a line whose
//                       provider does not answer shows 0, with one debug line)
#include <string>
#include <vector>

#include "engine/core/value.hpp"
#include "engine/runtime/ids.hpp"
#include "game/core/contracts/quests.hpp"

namespace fw::game {

struct TaskLine {
  std::string describe;  // localisation key
  std::string status;    // the status provider that answers the progress
  Value params;          // handed to the provider
  Value target;
  double height = 0;     // measured with the target as the progress
  mutable bool warned = false;  // the missing provider has had its debug line
};

struct TaskRow {
  std::string questId;
  int type = 0;
  std::string describe;  // localisation key; "" takes no room and is not drawn
  std::vector<TaskLine> lines;
  double describeHeight = 0;
  double height = 0, y = 0;  // set by the layout (rows with a description only)
};

struct TaskBar {
  double width = 240;
  double maxHeight = 240;      // largest visible height
  double minRowHeight = 112;
  double left = 8;
  double margin = 8;
  double headerHeight = 40;
  double describeScale = 0.6;
  double progressScale = 0.5;
  std::vector<TaskRow> town, dungeon;
  double townTotal = 480, dungeonTotal = 480;  // content heights (480 at creation)
  InstanceId frame;  // the obj_scrollable_frame_taskbar
};

// The rows of the quests in progress (as the quest system lists them), split into the town
// and the dungeon lists.
void buildTaskRows(const std::vector<QuestTaskRow>& quests, std::vector<TaskRow>& town, std::vector<TaskRow>& dungeon);
// Measures and stacks the rows with descriptions; answers the total height.
double layoutTaskRows(TaskBar& bar, std::vector<TaskRow>& rows);
// The line as drawn: its text, "(", progress, "/", target, ")".
std::string taskLineText(const TaskLine& line, const Value& progress);
// The frame's place and size for the current list (inDungeon: the dungeon list).
void relayTaskbarFrame(TaskBar& bar, bool inDungeon, double guiH);

void init_taskbar_size(TaskBar& bar, bool inDungeon, double guiH);
// On the HUD; nothing when no HUD exists.
void hud_taskbar_update();

// The frame's content: draws the current list at the frame's scroll offset.
void drawTaskRows(const TaskBar& bar, bool inDungeon, double scrollOffset);

}  // namespace fw::game
