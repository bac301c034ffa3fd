#pragma once
// obj_time_and_NPCBehaviorPlanning: the day clock and the townsfolk planner, placed in
// room_parent and alive for the run. Its create event starts the day at 06:00 with the
// clock running and takes the day counter and the daily-line record from the save, before
// the game manager's first step reads the day. Each step the clock advances by
// coreGlobal.timeSpd times the frame-time factor while the game is not paused and time flows.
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
  void step() override;

  static constexpr double kDayStart = 21600;  // 06:00
  static constexpr double kDayStop = 93600;   // 26:00: the clock stops
};

// (npcId, field, n): picks a whole number 0..n, forms npcId + "_daily_" + it, stores it
// in that field of the townsperson's record in townGlobal.NPCMap and under npcId in
// townGlobal.NPC_dailyText.
void npc_textNode_change(const std::string& npcId, const std::string& field, int n);

}  // namespace fw::game
