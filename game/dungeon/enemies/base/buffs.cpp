/*
 * Turns the buff table's text cells into typed rows and keeps the list of buffs one enemy holds.
 * readBuffTable finds its two columns by key, then goes row by row and hands the bonus cell to
 * readBonuses; a bad cell costs only its own row or bonus. ActiveBuffs::add copies a row into the
 * list or lengthens the buff already there, and final_stats sums over that list on each call, so
 * no total has to be kept up to date.
 */
#include "game/dungeon/enemies/base/buffs.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/files/csv.hpp"
#include "engine/files/number_text.hpp"

namespace fw::game {

namespace {

bool hasDigit(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A whole text that reads as one finite number, with at least one digit.
bool readNumber(std::string_view s, double& out) {
  // Turns away empty text and plain words before parsing; out is written only on success.
  if (!hasDigit(s)) return false;
  auto d = files::parseNumber(s);
  if (!d) return false;
  out = *d;
  return true;
}

int columnOf(const files::CsvTable& t, std::string_view key) {
  for (int c = 1; c < t.width(); ++c)
    if (t.at(c, 0) == key) return c;
  return -1;
}

// "Stat:0.3|Stat:0.2|": every non-empty piece between bars is one bonus.
void readBonuses(std::string_view cell, BuffRow& row, std::string_view file) {
  // The bar marks the cell as a bonus list: "Damage:0.5" gives nothing, while "Damage:0.5|" gives
  // one bonus, with the bar at 10 and start then 11, the cell's size, which ends the loop.
  if (cell.find('|') == std::string_view::npos) {
    if (!cell.empty())
      log::debugf("{}: row {} \"Affected_Stats\" has no \"|\" after its bonus; no bonus read", file, row.id);
    return;
  }
  std::size_t start = 0;
  while (start < cell.size() && row.bonuses.size() < kMaxBuffBonuses) {
    std::size_t bar = cell.find('|', start);
    if (bar == std::string_view::npos) bar = cell.size();
    const std::string_view piece = cell.substr(start, bar - start);
    start = bar + 1;
    if (piece.empty()) continue;
    const std::size_t colon = piece.find(':');
    BuffBonus b;
    if (colon == std::string_view::npos || colon == 0 || !readNumber(piece.substr(colon + 1), b.value)) {
      log::debugf("{}: row {} \"Affected_Stats\" bonus \"{}\" is not a stat and a number; left out", file, row.id,
                  piece);
      continue;
    }
    b.stat = std::string(piece.substr(0, colon));
    row.bonuses.push_back(std::move(b));
  }
}

}  // namespace

// A repeated id gives its first row. The pointer goes into rows, so it must not outlive a change
// to the table.
const BuffRow* BuffTable::find(std::string_view id) const {
  for (const BuffRow& r : rows)
    if (r.id == id) return &r;
  return nullptr;
}

BuffTable readBuffTable(const DataTable& table, std::string_view file) {
  BuffTable out;
  if (!table) {
    log::debugf("{}: no buff table; enemies get no buffs", file);
    return out;
  }
  const files::CsvTable& t = *table;
  const int duration = columnOf(t, "Duration"), stats = columnOf(t, "Affected_Stats");
  if (duration < 0 || stats < 0) {
    log::debugf("{}: no \"{}\" column; no buffs read", file, duration < 0 ? "Duration" : "Affected_Stats");
    return out;
  }
  // Only kept rows count toward the cap; skipped ones do not grow out.rows.
  for (int r = 1; r < t.height() && out.rows.size() < kMaxBuffRows; ++r) {
    BuffRow row;
    row.id = t.at(0, r);
    if (row.id.empty()) continue;
    if (!readNumber(t.at(duration, r), row.duration)) {
      log::debugf("{}: row {} \"Duration\" \"{}\" is not a number; buff left out", file, row.id, t.at(duration, r));
      continue;
    }
    readBonuses(t.at(stats, r), row, file);
    out.rows.push_back(std::move(row));
  }
  return out;
}

ActiveBuff* ActiveBuffs::find(std::string_view id) {
  for (ActiveBuff& b : list_)
    if (b.id == id) return &b;
  return nullptr;
}

const ActiveBuff* ActiveBuffs::find(std::string_view id) const {
  for (const ActiveBuff& b : list_)
    if (b.id == id) return &b;
  return nullptr;
}

void ActiveBuffs::add(const BuffRow& row) {
  // Only exactly -1 means forever. A duration of 0 makes a timed buff that the next tick removes.
  const bool forever = row.duration == -1;
  // With 100 units left, a 2 second row (120) sets the timer to 120 and a 1 second row (60)
  // changes nothing. A buff held forever stays so.
  if (ActiveBuff* held = find(row.id)) {
    // Only ever lengthened, to at most one full duration.
    if (!forever && held->timed && row.duration * 60 > held->timer) held->timer = row.duration * 60;
    return;
  }
  ActiveBuff b;
  b.id = row.id;
  b.bonuses = row.bonuses;
  b.timed = !forever;
  b.timer = forever ? 0 : row.duration * 60;
  list_.push_back(std::move(b));
}

// Fractions add up rather than multiply: 0.5 and 0.2 give 0.7. A stat without a bonus gives 0.
double ActiveBuffs::final_stats(std::string_view stat) const {
  double sum = 0;
  for (const ActiveBuff& b : list_)
    for (const BuffBonus& x : b.bonuses)
      if (x.stat == stat) sum += x.value;
  return sum;
}

}  // namespace fw::game
