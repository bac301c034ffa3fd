/*
 * Moves townspeople through the day by running the front step of each schedule, which either
 * changes the record and removes itself or returns early to be tried again on a later call. Steps
 * work on the NPC record first and touch a body where one stands in the current room, so a day
 * goes on the same way out of sight. makeBody and removeBody keep the exist flag and the
 * name-to-instance entry in townGlobal.existNPC together, and bodyOf reads that entry. A walk
 * takes two steps: npc_start_path fixes its end time, and npc_run_path waits for it.
 */
#include "game/town/npc/npc_steps.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/game/random_streams.hpp"
#include "game/core/globals.hpp"
#include "game/town/npc/obj_npc.hpp"
#include "game/town/town_globals.hpp"

namespace fw::game {

// An empty schedule is a finished day and does nothing. The step is reached through a pointer into
// the shared table, so the reference stays usable after npc_end_action has dropped the pointer
// from the schedule.
void runFirstStep(NPC& npc, obj_npc* body) {
  if (npc.behaviour.empty()) return;
  const NpcStep& s = *npc.behaviour.front();
  switch (s.kind) {
    case StepKind::creat: return npc_creat(npc, body, s);
    case StepKind::start_path: return npc_start_path(npc, body, s);
    case StepKind::run_path: return npc_run_path(npc, body);
    case StepKind::state_change: return npc_state_change(npc, body, s);
    case StepKind::position_move: return npc_position_move(npc, body, s);
    case StepKind::wait_to_time: return npc_wait_to_time(npc, s);
    case StepKind::change_global_variable: return npc_change_global_variable(npc, s);
    case StepKind::destroy: return npc_destroy(npc);
  }
}

// Erases the pointer alone, not the step it points to. An empty schedule is tolerated.
void npc_end_action(NPC& npc) {
  if (!npc.behaviour.empty()) npc.behaviour.erase(npc.behaviour.begin());
}

// Gives null for a name that isn't registered and, through the cast, for an instance that is not
// an obj_npc.
obj_npc* bodyOf(const NPC& npc) {
  auto it = townGlobal.existNPC.find(npc.name);
  if (it == townGlobal.existNPC.end()) return nullptr;
  return dynamic_cast<obj_npc*>(rt().find(it->second));
}

// Nothing is registered and exist stays as it was when no obj_npc results, so callers must check
// for null. They still move the record, and the schedule goes on without a body.
obj_npc* makeBody(NPC& npc, double x, double y) {
  Runtime& r = rt();
  auto* body = dynamic_cast<obj_npc*>(r.find(r.instance_create_layer(x, y, "Instances", npc.object)));
  if (!body) {
    log::debugf("townsfolk: {} has no body object", npc.name);
    return nullptr;
  }
  body->key = npc.name;
  npc.exist = true;
  townGlobal.existNPC[npc.name] = body->id();
  return body;
}

// Clears exist even when no body was registered, so the call can be repeated without harm.
void removeBody(NPC& npc) {
  auto it = townGlobal.existNPC.find(npc.name);
  if (it != townGlobal.existNPC.end()) {
    rt().destroy(it->second);
    townGlobal.existNPC.erase(it);
  }
  npc.exist = false;
}

// Misses are cached as null too, so a missing path is searched and logged once per room and number
// while the cache entry lasts. Walkers on the same path share one immutable Path.
std::shared_ptr<const Path> authoredPath(int room, int number) {
  auto& cache = townGlobal.authoredPaths;
  auto it = cache.find({room, number});
  if (it != cache.end()) return it->second;
  std::shared_ptr<const Path> made;
  if (const RoomDef* def = rt().roomDef(room))
    for (const PathDef& p : def->paths)
      if (p.number == number) {
        std::vector<PathPoint> points;
        for (const PathDef::Point& q : p.points) points.push_back({q.x, q.y, q.speed});
        made = std::make_shared<const Path>(std::move(points));
        break;
      }
  if (!made) {
    const RoomDef* def = rt().roomDef(room);
    log::debugf("townsfolk: {} has no path {}; the walk ends where it starts", def ? def->name : "no room", number);
  }
  cache[{room, number}] = made;
  return made;
}

double walkGameSeconds(const NPC& npc, double length) {
  const double v = npc.flee ? obj_npc::kFleeSpeed : obj_npc::kWalkSpeed;
  return length / v * coreGlobal.timeSpd;
}

// --- the step functions -------------------------------------------------------------------

void npc_creat(NPC& npc, obj_npc* /*body*/, const NpcStep& s) {
  // Returning without npc_end_action keeps the step in front, so the townsperson appears on the
  // first call at or after the given time.
  if (coreGlobal.GameTime < s.time) return;
  if (s.room >= 0 && rt().room() == s.room) {
    if (obj_npc* b = makeBody(npc, s.x, s.y)) {
      // The facing has to be set before npc_update_sprite, which picks the strip of frames from
      // the body's direction.
      b->direction = s.facing;
      npc.localImage = 0;
      b->sprite_index = npc.sprite;
      npc_update_sprite(npc);
    }
  }
  npc.curRoom = s.room;
  npc.x = s.x;
  npc.y = s.y;
  npc.direction = s.facing;
  npc_end_action(npc);
}

void npc_start_path(NPC& npc, obj_npc* body, const NpcStep& s) {
  npc.curRoom = s.room;
  npc.path = s.room >= 0 ? authoredPath(s.room, s.path) : nullptr;
  if (s.room < 0) log::debugf("townsfolk: {} walks path {} of no room; the walk ends at once", npc.name, s.path);
  npc.pathNumber = s.path;
  const double length = npc.path ? npc.path->length() : 0;
  // Length over speed, scaled by timeSpd, gives game seconds that can be compared with GameTime. A
  // missing path has length 0, so the walk is due to end at once.
  npc.endTime = coreGlobal.GameTime + length / obj_npc::kWalkSpeed * coreGlobal.timeSpd;
  npc.isPathing = true;
  npc.state = "pathing";
  npc.localImage = 0;
  if (body) {
    body->startPath(npc.path);
    npc_update_sprite(npc);
    body->changeState("pathing");
  }
  npc_end_action(npc);
}

void npc_run_path(NPC& npc, obj_npc* /*body*/) {
  // With no body, the clock alone ends the walk: once endTime has passed, the record jumps to the
  // path's last point. A null or empty path leaves the position unchanged.
  if (npc.exist) return;  // the body ends the walk at the path's end
  if (coreGlobal.GameTime < npc.endTime) return;
  if (npc.path && npc.path->pointCount() > 0) {
    const PathPoint& last = npc.path->points().back();
    npc.x = last.x;
    npc.y = last.y;
  }
  npc.path.reset();
  npc.pathNumber = -4;
  npc.isPathing = false;
  npc.localImage = 0;
  npc.pathingEmotion = 0;
  npc.pathingWaitTimer = 0;
  npc.flee = false;
  npc.state = "idle";
  npc_end_action(npc);
}

// With a body, the change goes through its state machine and this function leaves the record's
// state alone. Without one, the name is written straight to the record.
void npc_state_change(NPC& npc, obj_npc* body, const NpcStep& s) {
  if (body)
    body->changeState(s.name);
  else
    npc.state = s.name;
  npc_end_action(npc);
}

void npc_position_move(NPC& npc, obj_npc* /*body*/, const NpcStep& s) {
  const bool facing = s.facing != -4;
  const int here = rt().room();
  // Four cases follow: a body moved within its room, a body whose record leaves the room, a
  // townsperson arriving in the current room, and a move out of sight that changes the record
  // alone. A target of -4 can't match the first or third case, so a step without a room takes a
  // standing body away.
  if (npc.exist && s.room == npc.curRoom && s.room >= 0) {
    npc.x = s.x;
    npc.y = s.y;
    if (obj_npc* b = bodyOf(npc)) {
      b->x = s.x;
      b->y = s.y;
      if (facing) {
        npc.localImage = 0;
        b->direction = s.facing;
        npc_update_sprite(npc);
      }
    }
  } else if (npc.exist) {
    removeBody(npc);
    npc.curRoom = s.room;
    npc.x = s.x;
    npc.y = s.y;
    if (facing) npc.direction = s.facing;
  } else if (s.room >= 0 && s.room == here) {
    obj_npc* b = makeBody(npc, s.x, s.y);
    npc.curRoom = s.room;
    npc.x = s.x;
    npc.y = s.y;
    if (b && facing) {
      b->direction = s.facing;
      npc.direction = s.facing;
      npc.localImage = 0;
      b->sprite_index = npc.sprite;
      npc_update_sprite(npc);
    }
  } else {
    npc.curRoom = s.room;
    npc.x = s.x;
    npc.y = s.y;
    if (facing) npc.direction = s.facing;
  }
  npc_end_action(npc);
}

// A time already past completes on the first call, so a schedule started late catches up one step
// per call.
void npc_wait_to_time(NPC& npc, const NpcStep& s) {
  if (coreGlobal.GameTime >= s.time) npc_end_action(npc);
}

void npc_change_global_variable(NPC& npc, const NpcStep& s) {
  globalRegistry().set(s.name, s.value);
  npc_end_action(npc);
}

void npc_destroy(NPC& npc) {
  // The body is removed before curRoom is cleared, because the test compares curRoom with the
  // current room.
  if (rt().room() == npc.curRoom) removeBody(npc);
  npc.curRoom = -4;
  npc.x = -1;
  npc.y = -1;
  npc_end_action(npc);
}

// --- the sheet and the daily line -----------------------------------------------------------

void npc_update_sprite(NPC& npc, double speed) {
  const SpriteMeta* meta = assets().sprite(npc.sprite);
  // The sheet holds four equal strips, one per quarter turn. With 24 frames each strip has 6, so a
  // direction of 270 gives strip 3 and starts at frame 18. Adding 4 before the last remainder
  // keeps negative angles in range: -90 also gives strip 3.
  const double frames = meta ? std::max(1, meta->frames / 4) : 1;
  if (obj_npc* b = bodyOf(npc)) {
    const long strip = ((std::lround(b->direction / 90.0) % 4) + 4) % 4;
    b->image_index = npc.localImage + static_cast<double>(strip) * frames;
  }
  const double fps = meta ? meta->fps : 0;
  // The counter advances even without a body. It returns to 0 at the strip's end, so the frame
  // never runs into the next facing's strip.
  npc.localImage += fps / 60.0 * speed * coreGlobal.Delta_time;
  if (npc.localImage >= frames) npc.localImage = 0;
}

void npc_textNode_change(const std::string& npcId, const std::string& field, int n) {
  NPC* npc = townGlobal.NPCMap.find(npcId);
  if (!npc) {
    log::debugf("npc_textNode_change: no townsperson {}; nothing changed", npcId);
    return;
  }
  std::string node = npcId + "_daily_" + std::to_string(rng(Stream::Townsfolk).irandom(std::max(0, n)));
  if (field == "dailyText")
    npc->dailyText = node;
  else if (field == "textNode")
    npc->textNode = node;
  else if (field == "angryText")
    npc->angryText = node;
  else
    log::debugf("npc_textNode_change: a record has no text field {}; the daily line alone changes", field);
  // Written whatever the field was, even an unknown one. Records built later take their daily line
  // from this map, so the choice outlasts the present record.
  townGlobal.NPC_dailyText[npcId] = std::move(node);
}

}  // namespace fw::game
