#pragma once
// Processing timers: one per running machine job, on a processing clock that runs from
// 02:00 (7200) to 26:00 (93600) of each day, so 26:00 of day N is 02:00 of day N + 1 and
// a job started in the evening can end on a later day.
//
//   processingTimer_all     kind -> key -> [remainder, end time, end day]; remainder -1 while
//                           running, else the game seconds that were left when it paused
//   processingTimer_today   kind -> key -> end time: the running timers that end today,
//                           the only ones the listener watches (each end below 93600)
//
// The only kind is "grinding", whose only key is 0, the head of the grinding queue.
//
// Call flow: the day clock's step -> processingTimer_listen (completes what is due);
// dayEnd -> firstHalf (the rest of the ending day passes for every machine), clock to 06:00,
// day + 1, farming, -> secondHalf (02:00 to 06:00 of the new day passes).
// A completion runs at the finished timer's stored end, never the current time, so a
// follow-on unit starts exactly where the last one ended and several short units that
// fall due in one step all complete in that step.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.hpp"

namespace fw::game {

struct ProcessingTimer {
  double remainder = -1;  // -1 running; else seconds left when it paused
  double endTime = 0;     // on the processing clock of the end day
  int endDay = 0;
  bool running() const { return remainder == -1; }
  friend bool operator==(const ProcessingTimer&, const ProcessingTimer&) = default;
};

using TimerKind = std::map<int, ProcessingTimer>;
using TimerMaps = std::map<std::string, TimerKind, std::less<>>;
using TodayKind = std::map<int, double>;
using TodayMaps = std::map<std::string, TodayKind, std::less<>>;

constexpr double kProcessingDayStart = 7200;  // 02:00
constexpr double kProcessingDayEnd = 93600;   // 26:00
constexpr double kProcessingDay = 86400;

// One queue entry of the grinder: a processing table of the CSVtest table and the units
// still to make.
struct GrindingEntry {
  std::string table;
  int count = 0;
  friend bool operator==(const GrindingEntry&, const GrindingEntry&) = default;
};

// Starts (or restarts) a running timer of `duration` game seconds from `now` (the current
// game time when left out).
void processingTimer_add(std::string_view kind, int key, double duration);
void processingTimer_add(std::string_view kind, int key, double duration, double now);
// Removes the timer from both maps; a debug line for a kind or key without one.
void processingTimer_delete(std::string_view kind, int key);
// Hands a completed timer to the machine of its kind ("grinding" -> grinding_complete(end
// time)); a kind no machine takes only loses its timer.
void processing_complete(std::string_view kind, int key, double endTime);
// The machines by kind, each called with the finished timer's key and end. The module
// registers the grinder's; a machine added later registers its own kind.
using ProcessingMachine = std::function<void(int key, double endTime)>;
std::map<std::string, ProcessingMachine, std::less<>>& processingMachines();
// Completes every timer of today's maps that is due by the game clock.
void processingTimer_listen();
void processingTimer_dayEnd_firstHalf();
void processingTimer_dayEnd_secondHalf();
// Freezes a running timer with the time it has left at `now`.
void processing_pause(std::string_view kind, int key);
void processing_pause(std::string_view kind, int key, double now);
// Resumes a paused timer from the current game time with its remainder.
void processing_repause(std::string_view kind, int key);
bool processing_is_pause(std::string_view kind, int key);
// How many more units of processing table `table` the grinding queue takes.
int processing_capacity(std::string_view kind, std::string_view table);
// Diagnostic draw of queue entry `index` (interface space); nothing in the game calls it.
void processing_get_message(std::string_view kind, int index);

// The maps and the queue as scripts and dumps see them: kind -> key as text -> record
// [remainder, end time, end day] (today's: -> end time); the queue as [[table, count] ...].
Value timerMapsToValue(const TimerMaps& maps);
Value todayMapsToValue(const TodayMaps& maps);
Value grindingToValue(const std::vector<GrindingEntry>& queue);
// The same back; a malformed entry is left out with a debug line, a value that is not a
// record (an array for the queue) is refused.
bool timerMapsFromValue(const Value& v, TimerMaps& into);
bool todayMapsFromValue(const Value& v, TodayMaps& into);
bool grindingFromValue(const Value& v, std::vector<GrindingEntry>& into);

}  // namespace fw::game
