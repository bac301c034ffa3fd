#pragma once
#include "engine/core/value.hpp"

namespace fw::game {

// The quest progress record the save keeps: quest id -> the current sub-task's id (text),
// -2 for a completed quest, -1 for one registered but not in progress.
Value questProgressRecord();

}  // namespace fw::game
