/*
 * Keeps countdowns for machine jobs in two maps that must agree: one holds running and paused
 * timers, the other the ends due on the current day. Adding a timer writes the first and, if it
 * ends before 26:00, the second. Listening and both day-end halves complete timers from the second
 * and hand them to their kind's machine, which may add another at once. Pausing takes a timer out
 * of today's map and keeps its remainder; resuming adds it anew. The last functions turn the maps
 * and the queue into values and back.
 */
#include "game/production/processing/processing_timers.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "game/core/globals.hpp"
#include "game/production/production_globals.hpp"

namespace fw::game {

namespace {

// A completion may start a follow-on at the same instant (a processing time of 0); passes
// stop here rather than spin for ever.
constexpr int kMaxPasses = 100000;
constexpr double kMaxProcessingSeconds = 1e9;

int today() { return static_cast<int>(coreGlobal.GameDays); }

// Removes the timer from both maps and hands it to its machine at its stored end.
void completeAt(const std::string& kind, int key, double end) {
  // Both entries go before the machine is called, because it may add a follow-on under the same
  // kind and key; erasing afterwards would remove that new timer.
  productionGlobal.processingTimer_all[kind].erase(key);
  productionGlobal.processingTimer_today[kind].erase(key);
  processing_complete(kind, key, end);
}

// Repeated passes over copies of each kind's map of today, completing the keys due by
// `now`, until a pass completes nothing.
void listenUntil(double now) {
  TodayMaps& t = productionGlobal.processingTimer_today;
  std::vector<std::string> kinds;
  for (const auto& [kind, keys] : t) kinds.push_back(kind);
  for (const std::string& kind : kinds) {
    for (int pass = 0;; ++pass) {
      if (pass == kMaxPasses) {
        log::debugf("processing timers of {}: still completing after {} passes; the rest waits", kind, pass);
        break;
      }
      // The machine can change t[kind] during the loop, so the loop walks a copy. With now at
      // 10500, a timer due at 10000 whose machine adds 200 seconds from each end it is handed
      // completes at 10000, 10200 and 10400 in three passes; the fourth finds 10600 not due and
      // stops.
      const TodayKind copy = t[kind];
      bool completed = false;
      for (const auto& [key, end] : copy) {
        const auto still = t[kind].find(key);
        // A completion earlier in this pass may have deleted or restarted this key; a missing key
        // or a different end means the copied entry is stale.
        if (still == t[kind].end() || still->second != end || end > now) continue;
        completeAt(kind, key, end);
        completed = true;
      }
      if (!completed) break;
    }
  }
}

bool finite(double v) { return std::isfinite(v); }

}  // namespace

void processingTimer_add(std::string_view kind, int key, double duration) {
  processingTimer_add(kind, key, duration, coreGlobal.GameTime);
}

void processingTimer_add(std::string_view kind, int key, double duration, double now) {
  // A job longer than a few thousand days is no job: its end day would not fit a day count.
  if (!finite(duration) || !finite(now) || std::fabs(duration) > kMaxProcessingSeconds || std::fabs(now) > 1e7) {
    log::debugf("processingTimer_add: {} {}: duration {} from {} is out of range; no timer", kind, key, duration, now);
    return;
  }
  const std::string k(kind);
  const double rest = kProcessingDayEnd - now;
  // The comparison is strict, so an end written to today's map stays below 93600; a job ending
  // exactly at 26:00 becomes 7200 of the next day.
  if (duration < rest) {
    const double end = now + duration;
    productionGlobal.processingTimer_today[k][key] = end;
    productionGlobal.processingTimer_all[k][key] = {-1, end, today()};
    return;
  }
  // It reaches 26:00: it ends on a later day, on that day's processing clock.
  const double over = duration - rest;
  // At 22:00 (79200) a job of 21600 seconds has rest 14400 and over 7200: floor(7200 / 86400) + 1
  // puts it on the next day, at 7200 + 7200 = 14400, which is 04:00.
  const int endDay = today() + static_cast<int>(std::floor(over / kProcessingDay)) + 1;
  productionGlobal.processingTimer_all[k][key] = {-1, kProcessingDayStart + std::fmod(over, kProcessingDay), endDay};
  // A restarted timer that stood in today's map no longer ends today.
  productionGlobal.processingTimer_today[k].erase(key);
}

void processingTimer_delete(std::string_view kind, int key) {
  auto all = productionGlobal.processingTimer_all.find(kind);
  if (all == productionGlobal.processingTimer_all.end()) {
    log::debugf("未找到关键字");
    return;
  }
  if (!all->second.erase(key)) {
    log::debugf("未找到序号");
    return;
  }
  // A timer that is paused or ends on a later day has no entry today, so a miss here is normal.
  auto t = productionGlobal.processingTimer_today.find(kind);
  if (t != productionGlobal.processingTimer_today.end()) t->second.erase(key);
}

std::map<std::string, ProcessingMachine, std::less<>>& processingMachines() {
  static std::map<std::string, ProcessingMachine, std::less<>> machines;
  return machines;
}

void processing_complete(std::string_view kind, int key, double endTime) {
  const auto machine = processingMachines().find(kind);
  // Calling an empty std::function would throw, hence the second test.
  if (machine != processingMachines().end() && machine->second) machine->second(key, endTime);
}

void processingTimer_listen() { listenUntil(coreGlobal.GameTime); }

// Repeats until each kind's map is empty, because a completion can add another timer that ends
// today. A follow-on that reaches 26:00 is stored in processingTimer_all only, which lets the loop
// finish. This has to run while GameDays is still the ending day, since new end days are counted
// from it.
void processingTimer_dayEnd_firstHalf() {
  TodayMaps& t = productionGlobal.processingTimer_today;
  std::vector<std::string> kinds;
  for (const auto& [kind, keys] : t) kinds.push_back(kind);
  // Whatever the clock says, the rest of the day up to 26:00 passes for every machine.
  for (const std::string& kind : kinds)
    for (int pass = 0; !t[kind].empty(); ++pass) {
      if (pass == kMaxPasses) {
        log::debugf("processing timers of {}: still completing after {} passes; the rest waits", kind, pass);
        break;
      }
      const TodayKind copy = t[kind];
      for (const auto& [key, end] : copy) {
        const auto still = t[kind].find(key);
        if (still == t[kind].end() || still->second != end) continue;
        completeAt(kind, key, end);
      }
    }
  log::debugf("前半完成");
}

// Has to run after GameDays has moved on, because today() decides which timers are brought over.
// The listener reads only today's map, so a timer carried over from an earlier day would not
// complete without this copy. An end of 14400 completes here, being under 21600 (06:00); one of
// 30000 is left for the day clock. Paused timers are passed over.
void processingTimer_dayEnd_secondHalf() {
  // The timers that end by the new day come into today's map; one already there stays.
  for (const auto& [kind, keys] : productionGlobal.processingTimer_all)
    for (const auto& [key, timer] : keys)
      if (timer.running() && timer.endDay <= today()) productionGlobal.processingTimer_today[kind].emplace(key, timer.endTime);
  // 02:00 to 06:00 of the new day passes.
  listenUntil(21600);
  log::debugf("后半完成");
}

void processing_pause(std::string_view kind, int key) { processing_pause(kind, key, coreGlobal.GameTime); }

void processing_pause(std::string_view kind, int key, double now) {
  auto all = productionGlobal.processingTimer_all.find(kind);
  if (all == productionGlobal.processingTimer_all.end() || !all->second.count(key)) {
    log::debugf("processing_pause: no timer {} {}", kind, key);
    return;
  }
  ProcessingTimer& timer = all->second[key];
  if (!timer.running()) return;  // already paused: its remainder stands
  // Counts the days in between: an end of 14400 tomorrow, paused at 79200 today, leaves 1 * 86400
  // + 14400 - 79200 = 21600 seconds.
  timer.remainder = (timer.endDay - today()) * kProcessingDay + timer.endTime - now;
  auto t = productionGlobal.processingTimer_today.find(kind);
  if (t != productionGlobal.processingTimer_today.end()) t->second.erase(key);
}

void processing_repause(std::string_view kind, int key) {
  auto all = productionGlobal.processingTimer_all.find(kind);
  if (all == productionGlobal.processingTimer_all.end() || !all->second.count(key)) {
    log::debugf("processing_repause: no timer {} {}", kind, key);
    return;
  }
  const ProcessingTimer timer = all->second[key];
  if (timer.running()) return;
  // The add overwrites the entry with remainder -1 and a new end, so the time spent paused does
  // not count.
  processingTimer_add(kind, key, timer.remainder, coreGlobal.GameTime);
}

bool processing_is_pause(std::string_view kind, int key) {
  auto all = productionGlobal.processingTimer_all.find(kind);
  if (all == productionGlobal.processingTimer_all.end()) return false;
  const auto timer = all->second.find(key);
  // A missing timer and a running one both give false.
  return timer != all->second.end() && !timer->second.running();
}

int processing_capacity(std::string_view kind, std::string_view table) {
  if (kind != "grinding") return 0;
  const Value cell = LocalData_get_real(coreGlobal.Localdata, Value(std::string(table)), Value("maxStack"));
  if (!cell.isNumber() || cell.real() < 0 || cell.real() > 1e6) {
    log::debugf("CSVtest.csv: row {}: maxStack is not a number; the grinder takes none of it", table);
    return 0;
  }
  const int maxStack = static_cast<int>(cell.real());
  const auto& queue = productionGlobal.grinding;
  // Every queued entry in these fields is compared before a free field is reached, so a table
  // already queued is not offered a second full stack. With maxStack 20 and a queue of A 5, B 3, A
  // gets 15 and C gets 20; with three other tables queued the answer is 0. The result is negative
  // if the queued count is above maxStack.
  for (std::size_t pos = 0; pos < 3; ++pos) {  // the grinding panel's three fields
    if (pos >= queue.size()) return maxStack;
    if (queue[pos].table == table) return maxStack - queue[pos].count;
  }
  return 0;
}

void processing_get_message(std::string_view kind, int index) {
  if (kind != "grinding" || index < 0 || index >= static_cast<int>(productionGlobal.grinding.size())) return;
  const GrindingEntry& entry = productionGlobal.grinding[static_cast<std::size_t>(index)];
  const auto all = productionGlobal.processingTimer_all.find("grinding");
  if (all == productionGlobal.processingTimer_all.end() || !all->second.count(0)) return;
  // Key 0 belongs to the head of the queue, so the time drawn is the head's, whichever entry index
  // names.
  const ProcessingTimer& timer = all->second.at(0);
  const Value name = LocalData_get_string(coreGlobal.Localdata, Value(entry.table), Value("name"));
  const Value time = LocalData_get_string(coreGlobal.Localdata, Value(entry.table), Value("processingTime"));
  draw_set_colour(0);
  draw_set_font("font_Alimama");
  draw_text(500, 500, name.isString() ? name.str() : std::string());
  draw_text(700, 500, std::to_string(entry.count));
  const double left = (timer.endDay - today()) * kProcessingDay + timer.endTime - coreGlobal.GameTime;
  draw_text(500, 550, std::to_string(static_cast<long long>(std::floor(left))));
  draw_text(700, 550, "/ " + (time.isString() ? time.str() : std::string()));
}

// --- the maps as values -----------------------------------------------------------------------

Value timerMapsToValue(const TimerMaps& maps) {
  Value out = Value::record();
  for (const auto& [kind, keys] : maps) {
    Value inner = Value::record();
    for (const auto& [key, t] : keys) inner.rec().set(std::to_string(key), Value::array({t.remainder, t.endTime, t.endDay}));
    out.rec().set(kind, inner);
  }
  return out;
}

Value todayMapsToValue(const TodayMaps& maps) {
  Value out = Value::record();
  for (const auto& [kind, keys] : maps) {
    Value inner = Value::record();
    for (const auto& [key, end] : keys) inner.rec().set(std::to_string(key), end);
    out.rec().set(kind, inner);
  }
  return out;
}

Value grindingToValue(const std::vector<GrindingEntry>& queue) {
  Array out;
  for (const GrindingEntry& e : queue) out.push_back(Value::array({e.table, e.count}));
  return Value::arrayOf(std::move(out));
}

namespace {

std::optional<int> keyOf(const std::string& text) {
  char* end = nullptr;
  const long k = std::strtol(text.c_str(), &end, 10);
  // strtol stops at the first character it can't use, so "12a" is caught by its unread rest. An
  // empty text leaves nothing unread and needs its own test; a number too large for long comes
  // back clamped and fails the range.
  if (text.empty() || *end != '\0' || k < -1000000 || k > 1000000) return std::nullopt;
  return static_cast<int>(k);
}

bool number(const Value& v) { return v.isReal() && std::isfinite(v.real()); }

template <typename Inner, typename Read>
bool mapsFromValue(const Value& v, std::map<std::string, Inner, std::less<>>& into, const char* name, Read read) {
  if (!v.isRecord()) return false;
  // Filled apart and moved in at the end, so a refused value leaves the old maps untouched.
  // Dropped entries still give true.
  std::map<std::string, Inner, std::less<>> out;
  for (const auto& [kind, keys] : v.rec()) {
    if (!keys.isRecord()) {
      log::debugf("{}: {} is not a record of timers; left out", name, kind);
      continue;
    }
    // The kind is kept even if none of its entries can be read.
    Inner& inner = out[kind];
    for (const auto& [key, value] : keys.rec()) {
      const std::optional<int> k = keyOf(key);
      if (!k || !read(value, inner, *k)) log::debugf("{}: {} {}: {} is no timer; left out", name, kind, key, value.debugString());
    }
  }
  into = std::move(out);
  return true;
}

}  // namespace

bool timerMapsFromValue(const Value& v, TimerMaps& into) {
  return mapsFromValue(v, into, "processingTimer_all", [](const Value& t, TimerKind& inner, int key) {
    if (!t.isArray() || t.arr().size() != 3 || !number(t.at(0)) || !number(t.at(1)) || !number(t.at(2))) return false;
    // The bound keeps the cast to int below in range.
    if (std::fabs(t.at(2).real()) > 1e7) return false;
    inner[key] = {t.at(0).real(), t.at(1).real(), static_cast<int>(t.at(2).real())};
    return true;
  });
}

bool todayMapsFromValue(const Value& v, TodayMaps& into) {
  return mapsFromValue(v, into, "processingTimer_today", [](const Value& t, TodayKind& inner, int key) {
    if (!number(t)) return false;
    inner[key] = t.real();
    return true;
  });
}

bool grindingFromValue(const Value& v, std::vector<GrindingEntry>& into) {
  if (!v.isArray()) return false;
  std::vector<GrindingEntry> out;
  for (const Value& e : v.arr()) {
    if (!e.isArray() || e.arr().size() != 2 || !e.at(0).isString() || !number(e.at(1)) || e.at(1).real() < 0 ||
        e.at(1).real() > 1e6) {
      log::debugf("grinding: {} is no queue entry; left out", e.debugString());
      continue;
    }
    // A fractional count is cut, so 2.7 becomes 2. The order is kept, since the first entry is the
    // head.
    out.push_back({e.at(0).str(), static_cast<int>(e.at(1).real())});
  }
  into = std::move(out);
  return true;
}

}  // namespace fw::game
