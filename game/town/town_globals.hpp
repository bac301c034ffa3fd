#pragma once
// Run state of town life: the townsfolk (records, bodies, schedule tables, daily lines) and
// the town's path grid. (The day clock is the core's: music, the pause protocol and the
// day's end read it.) Seeded by obj_time_and_NPCBehaviorPlanning from the save and rebuilt
// at each day end; a restart clears it.
#include <map>
#include <memory>
#include <string>

#include "engine/core/value.hpp"
#include "engine/grid/path_grid.hpp"
#include "engine/runtime/ids.hpp"
#include "engine/vars/registry.hpp"
#include "game/town/npc/npc_record.hpp"
#include "game/town/npc/npc_tables.hpp"

namespace fw::game {

// The seven scheduled townsfolk in build order.
inline constexpr const char* kTownsfolk[] = {"npc_yang",   "npc_huli",   "npc_rongyuan", "npc_shuitun",
                                             "npc_laoshu", "npc_nangua", "npc_dianzhang"};

struct TownGlobals {
  // Townsperson -> dialogue node of an ordinary chat (saved as "npc_dailyText").
  std::map<std::string, std::string> NPC_dailyText;
  NpcMap NPCMap;                               // the records (npc_record.hpp)
  std::map<std::string, InstanceId> existNPC;  // townsperson -> the body in the current room
  NpcTables NPCBehaviour;                      // table name -> schedule table

  // Authored paths read from the rooms, by room index and number, as walkers ask for them.
  std::map<std::pair<int, int>, std::shared_ptr<const Path>> authoredPaths;

  std::shared_ptr<PathGrid> aStarMap_town;  // room_huge's path grid; none (-4) until first built
  void bind(VarRegistry& r);
};

extern TownGlobals townGlobal;

// The daily lines as the save keeps them: a record of texts.
Value dailyTextsValue();
// From the save: every townsperson the record lacks, or holds a non-text for, gets its
// name + "_daily_first"; other names in the record are kept.
void setDailyTexts(const Value& saved);

}  // namespace fw::game
