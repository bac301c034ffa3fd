#pragma once
// Timed buffs an enemy can carry, each raising some of its stats by a fraction.
//
// The buff table "Dungeon_Buffs.csv" (the core's Localdata_Dungeon_Buffs): row 0 the column
// keys, column 0 the buff ids ("Buff_0000"). Columns read:
//   "Duration"        seconds; -1 never runs out
//   "Affected_Stats"  "Stat:fraction|Stat:fraction|" (a single bonus keeps its trailing "|")
// The table is read into typed rows once per loaded table (readBuffTable); a row with a
// duration that is not a number, or a bonus without a stat name or with a fraction that is
// not a number, gives one debug line naming the file, the row and the column, and that row
// or bonus is left out. At most kMaxBuffRows rows and kMaxBuffBonuses bonuses a row are read.
//
// On an enemy (ActiveBuffs, held by par_enemy):
//   buff_add(id)        a buff not held: its bonuses, and its time (duration x 60 frame
//                       units) unless it never runs out; a buff held: only lengthened to a
//                       full duration, never shortened, its bonuses not read again
//   final_stats(stat)   the sum of that stat's fractions over every buff held; callers
//                       multiply by 1 + it
//   tick(dt)            the timers run down by dt; a buff found at 0 or below is removed in
//                       that pass, with its marker (see par_enemy's step)
// Stats the game reads: "Damage" (what the enemy deals) and "GlobalAcceleration" (its pace).
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/runtime/ids.hpp"
#include "game/core/persistence/local_data.hpp"

namespace fw::game {

inline constexpr std::size_t kMaxBuffRows = 256;
inline constexpr std::size_t kMaxBuffBonuses = 16;

struct BuffBonus {
  std::string stat;
  double value = 0;  // a fraction: 0.5 multiplies by 1.5
};

struct BuffRow {
  std::string id;
  double duration = -1;  // seconds; -1 never runs out
  std::vector<BuffBonus> bonuses;
};

struct BuffTable {
  std::vector<BuffRow> rows;
  const BuffRow* find(std::string_view id) const;
};

// Reads the rows of a loaded buff table (`fileName` only names it in debug lines). An empty
// table pointer (the file is missing) gives an empty table and one debug line.
BuffTable readBuffTable(const DataTable& table, std::string_view fileName = "Dungeon_Buffs.csv");
// The run's buff table, read from the core's loaded table the first time it is asked for
// (and again whenever the core holds another table).
const BuffTable& dungeonBuffTable();

// One buff an enemy holds.
struct ActiveBuff {
  std::string id;
  std::vector<BuffBonus> bonuses;
  bool timed = false;  // false: never runs out
  double timer = 0;    // frame units left
  InstanceId marker;   // the marker drawn over the enemy, if any
};

class ActiveBuffs {
 public:
  // Adds or lengthens the buff of that row of the run's table; an id without a row gives a
  // debug line and changes nothing.
  void add(std::string_view id);
  void add(const BuffRow& row);
  bool has(std::string_view id) const { return find(id) != nullptr; }
  double final_stats(std::string_view stat) const;
  // Runs the timers down by `dt` frame units; a buff found at 0 or below (before lowering)
  // is removed and its marker handed to `dropMarker`. Every buff is visited once.
  template <typename DropMarker>
  void tick(double dt, DropMarker&& dropMarker) {
    std::erase_if(list_, [&](ActiveBuff& b) {
      if (!b.timed) return false;
      if (b.timer > 0) {
        b.timer -= dt;
        return false;
      }
      if (b.marker) dropMarker(b.marker);
      return true;
    });
  }
  ActiveBuff* find(std::string_view id);
  const ActiveBuff* find(std::string_view id) const;
  const std::vector<ActiveBuff>& list() const { return list_; }
  std::vector<ActiveBuff>& list() { return list_; }

 private:
  std::vector<ActiveBuff> list_;  // in the order they were added
};

}  // namespace fw::game
