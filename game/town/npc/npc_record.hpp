#pragma once
// The townsfolk's records and schedules.
//
//   NpcStep     one step of a day's schedule: which step function and its arguments
//   Schedule    what is left of a townsperson's day: the steps in order, shared with the
//               table they were copied from (npc_get_behaviour); removing the first leaves
//               the table as it was
//   NPC         one townsperson's record, alive across room changes; fields in the order the
//               dump shows them
//   NpcMap      the records in build order, found by name (townGlobal.NPCMap)
//
// Lifetime: the records are built by the planner when the run starts and again at every day
// end (each build replaces all of them); the shop's evening cutscene builds them too.
// Value forms (toValue) exist only for the dump and the registry.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/value.hpp"
#include "engine/grid/path.hpp"
#include "engine/runtime/ids.hpp"

namespace fw::game {

enum class StepKind : unsigned char {
  creat,                   // (time, room, x, y, facing)
  start_path,              // (room, path)
  run_path,                // ()
  state_change,            // (state name)
  position_move,           // (room, x, y, facing or -4)
  wait_to_time,            // (time)
  change_global_variable,  // (global name, value)
  destroy,                 // ()
};
const char* stepFunctionName(StepKind k);

struct NpcStep {
  StepKind kind = StepKind::destroy;
  double time = 0;       // creat, wait_to_time: game seconds since midnight
  std::string roomName;  // creat, start_path, position_move; "" for no room
  int room = -4;         // the room's index, resolved when the table is built; -4 none
  double x = -1, y = -1;
  double facing = -4;    // -4: keep the facing (position_move)
  int path = -4;         // start_path: the path's number in its room
  std::string name;      // state_change: the state; change_global_variable: the global
  Value value;           // change_global_variable
};

using Schedule = std::vector<const NpcStep*>;

struct NPC {
  std::string name;
  int sprite_idle = -1, sprite_run = -1;
  int sprite = -1;
  int object = -1;  // the body's object
  std::string state = "initial";
  Schedule behaviour;
  bool exist = false;
  int curRoom = -4;
  double x = -1, y = -1;
  double direction = 0;
  bool isPathing = false;
  double endTime = 0;
  std::shared_ptr<const Path> path;  // none (-4) while not walking
  int pathNumber = -4;
  int pathingEmotion = 0;        // 0 calm, 1 annoyed, 2 angry
  double pathingWaitTimer = 0;   // frame units blocked
  bool flee = false;
  double localImage = 0;
  std::string dailyText, angryText, textNode;

  Value toValue() const;
};

// NPC(name, run sprite, body object): the record as a townsperson starts the day. The run
// sprite argument is not kept; both sheets are found by name. Its daily line comes from
// townGlobal.NPC_dailyText (name + "_daily_first" when that has none).
NPC makeNPC(const std::string& name, int object);

class NpcMap {
 public:
  NPC& add(NPC n);
  NPC* find(std::string_view name);
  const NPC* find(std::string_view name) const;
  void clear();
  bool empty() const { return records_.empty(); }
  std::size_t size() const { return records_.size(); }
  std::vector<NPC>& records() { return records_; }
  const std::vector<NPC>& records() const { return records_; }
  Value toValue() const;

 private:
  std::vector<NPC> records_;
  std::unordered_map<std::string, std::size_t> byName_;
};

// The schedule copy a record takes of a table.
Schedule npc_get_behaviour(const std::vector<NpcStep>& table);

// The daily line of a townsperson from townGlobal.NPC_dailyText: name + "_daily_first"
// when the record lacks the name or holds anything but a text there.
std::string dailyTextOf(const std::string& name);

}  // namespace fw::game
