#pragma once
// obj_time_and_NPCBehaviorPlanning: the day clock's host and the townsfolk planner, placed in
// room_parent and alive for the run (one per run, made after the save is loaded).
//
//   create       the clock globals (06:00, running); the fifteen schedule tables; the daily
//                lines from the save; the seven records for the loaded day; no bodies
//   begin step   the developer clock keys (they act also while paused)
//   step         the clock step, then, unless paused, the townsfolk pass: every record
//                without a body runs its first step (bodies run their own)
//   room start   every townsperson in the new room gets a body: a walker where its walk has
//                come to by now, anyone else at the record's place, in the record's state
//   room end     every body goes back into its record: facing, state, and for a walker the
//                time its walk now ends
//   clean-up     the records, bodies' map and tables go
#include <string>

#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "game/core/globals.hpp"
#include "game/town/town_globals.hpp"

namespace fw::game {

class obj_time_and_NPCBehaviorPlanning : public Instance {
  FW_OBJECT(obj_time_and_NPCBehaviorPlanning, Instance)
 public:
  obj_time_and_NPCBehaviorPlanning() { persistent = true; }
  void create() override;
  void beginStep() override;
  void step() override;
  void roomStart() override;
  void roomEnd() override;
  void cleanUp() override;
  void draw() override {}

  FW_FIELD(std::string, key);  // the townsperson whose step the pass runs; "" (-4) between

 private:
  bool duplicate_ = false;  // made while another planner lives: removed at once
};

// The townsfolk pass (the planner's, after the clock step).
void townsfolkPass(std::string& key);

// Builds the seven records with their morning tables (the manager's first-day table on day
// 1), replacing any records; bodies standing in the room are destroyed first and the map
// of bodies emptied.
void buildTownsfolk();
// The same with the evening tables (the shop's evening cutscene).
void buildTownsfolkEvening();

// A body for every record in the current room (room start), and back (room end).
void townsfolkRoomStart();
void townsfolkRoomEnd();

// A walker's place along its path for the time left until its end: 1 - left / timeSpd * v / L.
double walkPosition(double endTime, double gameTime, double timeSpd, double speed, double length);
// The walk's end time for a body at `position` along its path.
double walkEndTime(double position, double gameTime, double timeSpd, double speed, double length);

}  // namespace fw::game
