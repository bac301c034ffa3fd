#pragma once
// The schedule step functions and their runner.
//
// A runner offers a townsperson's schedule its first step once per call: the body while one
// stands in the room (`body` set), else the planner (`body` null). A step either completes
// and removes itself (npc_end_action) or stays to be called again next frame, so a
// townsperson moves on by at most one step per call.
#include <memory>

#include "engine/grid/path.hpp"
#include "game/town/npc/npc_record.hpp"

namespace fw::game {

class obj_npc;

// Calls the first step of the record's schedule, if any.
void runFirstStep(NPC& npc, obj_npc* body);

// The step functions, each with the running body (null when the planner runs it).
void npc_creat(NPC& npc, obj_npc* body, const NpcStep& s);
void npc_start_path(NPC& npc, obj_npc* body, const NpcStep& s);
void npc_run_path(NPC& npc, obj_npc* body);
void npc_state_change(NPC& npc, obj_npc* body, const NpcStep& s);
void npc_position_move(NPC& npc, obj_npc* body, const NpcStep& s);
void npc_wait_to_time(NPC& npc, const NpcStep& s);
void npc_change_global_variable(NPC& npc, const NpcStep& s);
void npc_destroy(NPC& npc);

// Removes the record's first step.
void npc_end_action(NPC& npc);
// Sets the body's frame from the record's counter and facing, then advances the counter by
// the sheet's speed times `speed`.
void npc_update_sprite(NPC& npc, double speed = 1);
// (townsperson, field, n): picks 0..n, stores name + "_daily_" + it in the record's field
// ("dailyText", "textNode" or "angryText") and in townGlobal.NPC_dailyText. A name without a
// record is a debug line and changes nothing.
void npc_textNode_change(const std::string& npcId, const std::string& field, int n);

// The registered body of a townsperson in the current room, or null.
obj_npc* bodyOf(const NPC& npc);
// Makes a body of the record's object at (x, y) on "Instances", keyed and registered.
obj_npc* makeBody(NPC& npc, double x, double y);
// Destroys the registered body and forgets it.
void removeBody(NPC& npc);

// The authored path `number` of a room (its polyline), or null with a debug line.
std::shared_ptr<const Path> authoredPath(int room, int number);

// A walker's time left in game seconds for `length` pixels at the record's speed.
double walkGameSeconds(const NPC& npc, double length);

}  // namespace fw::game
