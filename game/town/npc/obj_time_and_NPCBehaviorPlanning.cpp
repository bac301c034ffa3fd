/*
 * Keeps the townsfolk's schedules going whether or not they can be seen. Records without a body
 * are stepped here once per running frame; on entering a room, those who are in it get bodies, and
 * on leaving, the bodies' state is written back. A walk is carried between the two as an end time
 * on the game clock, from which its position is worked out again later. The record's exist flag
 * decides who runs the schedule, so it has to agree with the bodies listed in existNPC.
 */
#include "game/town/npc/obj_time_and_NPCBehaviorPlanning.hpp"

#include <algorithm>

#include "engine/runtime/runtime.hpp"
#include "game/core/persistence/save_file.hpp"
#include "game/core/persistence/saved_values.hpp"
#include "game/town/clock/day_clock.hpp"
#include "game/town/npc/npc_steps.hpp"
#include "game/town/npc/obj_npc.hpp"

namespace fw::game {

namespace {

int roomIndex(std::string_view name) {
  Runtime* r = Runtime::currentPtr();
  // A missing runtime and an unknown room give the same negative number, which townsfolkRoomStart
  // never matches to a room.
  if (!r) return -4;
  const int i = r->findRoom(name);
  return i < 0 ? -4 : i;
}

int bodyObject(const char* name) {
  // Copied into a string so that == compares the text and not the pointers.
  const std::string n = name;
  if (n == "npc_rongyuan") return obj_npc_rongyuan::objectIndex();
  if (n == "npc_laoshu") return obj_npc_laoshu::objectIndex();
  if (n == "npc_dianzhang") return obj_npc_dianzhang::objectIndex();
  return obj_npc::objectIndex();
}

void build(bool evening) {
  // Bodies standing now (a developer day end outside the dungeon) would run the new records'
  // schedules from wherever they stand: they go before their map is emptied.
  for (auto& [name, id] : townGlobal.existNPC)
    if (Runtime* r = Runtime::currentPtr()) r->destroy(id);
  townGlobal.NPCMap.clear();
  for (const char* name : kTownsfolk) {
    NPC n = makeNPC(name, bodyObject(name));
    std::string table = name;
    if (evening)
      table += "_evening";
    else if (table == "npc_dianzhang" && coreGlobal.GameDays == 1)
      table = "npc_dianzhang_firstDay";
    // If no table has that name, the record keeps the behaviour makeNPC gave it.
    if (const NpcTables::Table* t = townGlobal.NPCBehaviour.find(table)) n.behaviour = npc_get_behaviour(*t);
    townGlobal.NPCMap.add(std::move(n));
  }
  townGlobal.existNPC.clear();
}

}  // namespace

double walkPosition(double endTime, double gameTime, double timeSpd, double speed, double length) {
  // Avoids dividing by zero: a walk without length counts as finished.
  if (length <= 0) return 1;
  // With 200 clock units left, timeSpd 2, speed 0.3 and length 90, 100 frame units or 30 px
  // remain, so the position is about 0.67. An end time already past clamps to 1.
  return std::clamp(1 - (endTime - gameTime) / timeSpd * speed / length, 0.0, 1.0);
}

double walkEndTime(double position, double gameTime, double timeSpd, double speed, double length) {
  // The inverse of walkPosition: from two thirds of 90 px, 30 / 0.3 * 2 gives 200 clock units from
  // now. Both need the same speed, which is why callers choose it by the flee flag.
  return gameTime + length * (1 - position) / speed * timeSpd;
}

void buildTownsfolk() { build(false); }
void buildTownsfolkEvening() { build(true); }

void townsfolkPass(std::string& key) {
  for (NPC& n : townGlobal.NPCMap.records()) {
    key = n.name;
    // A record with a body is left out because the body's own step runs its schedule; doing both
    // would advance it twice a frame. A step must not rebuild NPCMap while this loop is on its
    // records.
    if (!n.exist && !n.behaviour.empty()) runFirstStep(n, nullptr);
  }
  key.clear();
}

void townsfolkRoomStart() {
  Runtime& r = rt();
  const int here = r.room();
  for (NPC& n : townGlobal.NPCMap.records()) {
    if (n.curRoom != here || n.curRoom < 0 || n.exist) continue;
    obj_npc* body = nullptr;
    if (n.isPathing) {
      body = makeBody(n, n.x, n.y);
      if (body) {
        const double length = n.path ? n.path->length() : 0;
        const double v = n.flee ? obj_npc::kFleeSpeed : obj_npc::kWalkSpeed;
        // Without a path the length is 0 and the position 1; startPath then leaves the follower
        // idle and the walk ends at the body's next walking step.
        body->startPath(n.path, walkPosition(n.endTime, coreGlobal.GameTime, coreGlobal.timeSpd, v, length));
      }
    } else {
      body = makeBody(n, n.x, n.y);
    }
    if (!body) continue;
    body->direction = n.direction;
    body->sprite_index = n.sprite;
    n.localImage = 0;
    npc_update_sprite(n);
    // Comes last because entering a state uses what was set above: "flee" works out its end time
    // from the follower's position, and a post may replace the facing.
    body->changeState(n.state);
  }
}

void townsfolkRoomEnd() {
  Runtime& r = rt();
  for (auto& [name, id] : townGlobal.existNPC) {
    NPC* n = townGlobal.NPCMap.find(name);
    auto* body = dynamic_cast<obj_npc*>(r.find(id));
    if (n && body) {
      n->direction = body->direction;
      if (n->isPathing) {
        const double length = n->path ? n->path->length() : 0;
        const double v = n->flee ? obj_npc::kFleeSpeed : obj_npc::kWalkSpeed;
        // An inactive follower counts as arrived, so the walk ends now. No allowance is made for a
        // player in the way: a walker left in "waiting" is placed further along on return.
        n->endTime = walkEndTime(body->follower().active() ? body->follower().position() : 1, coreGlobal.GameTime,
                                 coreGlobal.timeSpd, v, length);
      }
      n->state = std::string(body->stateName());
    }
    if (body) r.destroy(id);
    // Hands the schedule back to townsfolkPass.
    if (n) n->exist = false;
  }
  townGlobal.existNPC.clear();
}

// --- events ---------------------------------------------------------------------------------

void obj_time_and_NPCBehaviorPlanning::create() {
  // One planner a run: a second one (room_parent entered again) would reset the clock and
  // run every schedule twice a frame.
  if (runtime().count<obj_time_and_NPCBehaviorPlanning>() > 1) {
    // Set before the destroy, since cleanUp reads it to leave the shared records alone.
    duplicate_ = true;
    instance_destroy();
    return;
  }
  // The order matters: the saved day count is read after the clock's start values are set, and
  // buildTownsfolk needs both the tables and that count to choose the manager's schedule.
  dayClockStart();
  townGlobal.NPCBehaviour = buildNpcTables(roomIndex);
  readSavedValues(*coreGlobal.Save, SaveReader::DayClock);  // the day count, the day's lines
  key.clear();
  townGlobal.existNPC.clear();
  buildTownsfolk();
}

void obj_time_and_NPCBehaviorPlanning::beginStep() { dayClockKeys(); }

void obj_time_and_NPCBehaviorPlanning::step() {
  if (!dayClockStep(runtime())) return;
  townsfolkPass(key);
}

void obj_time_and_NPCBehaviorPlanning::roomStart() { townsfolkRoomStart(); }

void obj_time_and_NPCBehaviorPlanning::roomEnd() { townsfolkRoomEnd(); }

void obj_time_and_NPCBehaviorPlanning::cleanUp() {
  if (duplicate_) return;  // the run's own planner lives on
  townGlobal.NPCMap.clear();
  townGlobal.existNPC.clear();
  townGlobal.NPCBehaviour.clear();
  townGlobal.authoredPaths.clear();
}

}  // namespace fw::game
