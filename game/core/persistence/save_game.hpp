#pragma once
// save_game: copies the whole run state into the save document and writes the save file.
// Called only by the day end, so the file always holds the state at the start of a day.
// The 25 keys are set in the document's declaration order; the arrays and records that
// their owners hold (the soils, the quest counters, the backpack, the furniture, the
// daily lines, the shop layout) are stored as they are, not copied.
#include "engine/core/value.hpp"

namespace fw::game {

void save_game();

// The quest progress record: quest id -> the current sub-task's id (text), -2 for a
// completed quest, -1 for one registered but not in progress.
Value questProgressRecord();

}  // namespace fw::game
