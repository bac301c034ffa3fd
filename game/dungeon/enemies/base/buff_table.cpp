#include "game/dungeon/enemies/base/buffs.hpp"

#include "engine/core/log.hpp"
#include "game/core/core_globals.hpp"

// The run's buff table and the look-up by id (the rest of the buffs, in buffs.cpp, uses the
// engine alone so that the table reader can be fuzzed on its own).
namespace fw::game {

const BuffTable& dungeonBuffTable() {
  // Held, so a table read is never mistaken for a later one at the same address.
  static DataTable readFrom;
  static bool read = false;
  static BuffTable table;
  const DataTable& loaded = coreGlobal.Localdata_Dungeon_Buffs;
  if (!read || readFrom != loaded) {
    table = readBuffTable(loaded);
    readFrom = loaded;
    read = true;
  }
  return table;
}

void ActiveBuffs::add(std::string_view id) {
  const BuffRow* row = dungeonBuffTable().find(id);
  if (!row) {
    log::debugf("buff_add: no row \"{}\" in Dungeon_Buffs.csv; no buff given", id);
    return;
  }
  add(*row);
}

}  // namespace fw::game
