#pragma once
// NPCBehaviour: the townsfolk's schedule tables by name, fifteen of them: a morning and an
// evening table for each of the seven townsfolk and the shop manager's first-day table.
// Built by the planner's create event (rooms named by the tables are looked up then: a room
// the game lacks is a debug line, and its steps put the townsperson in no room); freed at
// the planner's clean-up. The schedules copied from them point into them.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/value.hpp"
#include "game/town/npc/npc_record.hpp"

namespace fw::game {

class NpcTables {
 public:
  using Table = std::vector<NpcStep>;
  void add(std::string name, Table t);
  // nullptr for a name without a table.
  const Table* find(std::string_view name) const;
  void clear() { tables_.clear(); }
  std::size_t size() const { return tables_.size(); }
  const std::vector<std::pair<std::string, std::shared_ptr<const Table>>>& tables() const { return tables_; }
  Value toValue() const;

 private:
  std::vector<std::pair<std::string, std::shared_ptr<const Table>>> tables_;
};

// The fifteen tables, in their order, with room names resolved through `roomIndex` (the
// runtime's findRoom: -4 for a room it lacks).
NpcTables buildNpcTables(int (*roomIndex)(std::string_view));

}  // namespace fw::game
