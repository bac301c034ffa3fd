/*
 * Builds the actions a cutscene list is made of. Each public function only binds its arguments
 * into a lambda; the work happens when obj_cutscene runs that lambda, and an action that lasts
 * simply returns without end_action() so that it is called again on the next step. Progress is
 * therefore kept in the runner: the actor and prop maps, the textbox, the timer, the acceleration
 * and the camera move. Actions that use these fields put them back when they finish, because the
 * next action in the list shares them. Most failed look-ups are logged and end the action, so a
 * missing asset does not hold up the scene.
 */
#include "game/story/cutscene/cutscene_actions.hpp"

// Sections: look-ups, actors, props, talk and travel, sound, camera, state.

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/audio/mixer.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/audio/obj_bgm.hpp"
#include "game/core/audio/sound_system.hpp"
#include "game/core/display/o_vorn_cam.hpp"
#include "game/core/events/trigger_events.hpp"
#include "game/core/globals.hpp"
#include "game/story/cutscene/cutscene_props.hpp"
#include "game/story/cutscene/cutscene_screens.hpp"
#include "game/story/cutscene/obj_cutscene.hpp"
#include "game/story/cutscene/obj_cutscene_npc.hpp"
#include "game/story/dialogue/obj_textbox.hpp"
#include "game/town/npc/npc_steps.hpp"
#include "game/town/player/obj_player.hpp"

namespace fw::game {

namespace {

// --- look-ups -------------------------------------------------------------------------------

CutsceneAction make(std::string name, std::string args, std::function<void(obj_cutscene&)> run) {
  return CutsceneAction{std::move(name), std::move(args), std::move(run)};
}

// Writes numbers briefly for the debug text: 3.0 gives "3", and 0.5 becomes "0.500000" and then
// "0.5" once the zeros are cut. The 1e9 limit keeps the cast to long long well inside its range.
std::string num(double v) {
  if (v == std::floor(v) && std::abs(v) < 1e9) return std::to_string(static_cast<long long>(v));
  std::string s = std::to_string(v);
  while (!s.empty() && s.back() == '0') s.pop_back();
  return s;
}

// Looks the actor up afresh on each call. The runner keeps ids and not pointers, so an actor
// destroyed in the meantime comes back as null. Callers must test for that and still end their
// action.
obj_cutscene_npc* actor(obj_cutscene& c, std::string_view key, std::string_view action) {
  auto it = c.characters.find(key);
  auto* a = it == c.characters.end() ? nullptr : c.runtime().get<obj_cutscene_npc>(it->second);
  if (!a) log::debugf("{}: no actor \"{}\"", action, key);
  return a;
}

// Null covers three cases: no such key, an instance that is gone, and an instance of a class that
// is not a par_cutscene_prop. dynamic_cast of a null pointer gives null, so one test is enough.
par_cutscene_prop* prop(obj_cutscene& c, std::string_view key, std::string_view action) {
  auto it = c.instances.find(key);
  Instance* in = it == c.instances.end() ? nullptr : c.runtime().find(it->second);
  auto* p = dynamic_cast<par_cutscene_prop*>(in);
  if (!p) log::debugf("{}: no prop on a path under \"{}\"", action, key);
  return p;
}

// Answers a negative index for an unknown name after logging it; callers test for o < 0 before
// using it.
int objectNamed(std::string_view name, std::string_view action) {
  const int o = assets().findQuiet(AssetKind::Object, name);
  if (o < 0) log::debugf("{}: no object {}", action, name);
  return o;
}

// An object's instances by name, else the runner's actor or prop under that key.
std::vector<Instance*> targets(obj_cutscene& c, std::string_view target, std::string_view action) {
  // An object name takes precedence over a key. If the name belongs to an object with no instances
  // in the room, the answer is an empty list without a debug line, and the runner's maps are not
  // searched.
  Runtime& r = c.runtime();
  std::vector<Instance*> out;
  if (const int o = assets().findQuiet(AssetKind::Object, target); o >= 0) {
    for (InstanceId id : r.all(o))
      if (Instance* in = r.find(id)) out.push_back(in);
    return out;
  }
  // Both maps are searched, so a key shared by an actor and a prop yields both, the actor first.
  // Callers that use only front() then get the actor.
  for (auto* map : {&c.characters, &c.instances})
    if (auto it = map->find(target); it != map->end())
      if (Instance* in = r.find(it->second)) out.push_back(in);
  if (out.empty()) log::debugf("{}: nothing named \"{}\"", action, target);
  return out;
}

// Path numbers belong to a room. The room is read when the action runs, not when the list is
// built, so a path started after a room change is looked up in the new room.
std::shared_ptr<const Path> roomPath(int number) { return authoredPath(rt().room(), number); }

// --- sound ----------------------------------------------------------------------------------

// The voice each sound played by a cutscene last started, and where a paused one stood.
std::map<int, audio::VoiceId>& voices() {
  // Keyed by sound index, so playing the same sound again replaces the id and a later pause
  // reaches only the newest voice. The map outlives the runner that filled it.
  static std::map<int, audio::VoiceId> v;
  return v;
}
std::map<int, std::pair<double, audio::PlayParams>>& paused() {
  // Also kept beyond a single runner: an entry stays until cutscene_resume_sound takes it out or
  // another pause of the same sound replaces it.
  static std::map<int, std::pair<double, audio::PlayParams>> p;
  return p;
}

}  // namespace

// --- actors ---------------------------------------------------------------------------------

CutsceneAction cutscene_character_creat(double x, double y, double direction, std::string key) {
  return make("cutscene_character_creat", num(x) + ", " + num(y) + ", " + num(direction) + ", " + key,
              [=](obj_cutscene& c) {
                // A live actor under this key is kept and not moved. An id whose actor no longer
                // exists does not block the key; it is overwritten below.
                if (auto it = c.characters.find(key); it != c.characters.end() && c.runtime().exists(it->second)) {
                  log::debugf("cutscene_character_creat: an actor \"{}\" exists already", key);
                  return c.end_action();
                }
                auto* a = c.runtime().create<obj_cutscene_npc>(x, y, "Instances");
                if (!a) return c.end_action();
                a->direction = direction;
                a->key = key;
                // The sprite names come from the key: "player" gives spr_player_idle and
                // spr_player_run, while a key "baker" gives spr_npc_baker_idle and
                // spr_npc_baker_run.
                const std::string base = key == "player" ? "spr_player" : "spr_npc_" + key;
                a->sprite_idle = assets().findQuiet(AssetKind::Sprite, base + "_idle");
                a->sprite_run = assets().findQuiet(AssetKind::Sprite, base + "_run");
                // Only a missing idle sprite is reported. The actor is made and registered either
                // way, so later actions on this key still find it.
                if (a->sprite_idle < 0) log::debugf("cutscene_character_creat: no sprite {}_idle", base);
                a->showSheet(a->sprite_idle);
                c.characters[key] = a->id();
                c.end_action();
              });
}

CutsceneAction cutscene_character_destroy(std::string key) {
  return make("cutscene_character_destroy", key, [=](obj_cutscene& c) {
    if (auto* a = actor(c, key, "cutscene_character_destroy")) a->instance_destroy();
    // Erased even when the actor was already gone, which leaves the key free for a new one.
    c.characters.erase(key);
    c.end_action();
  });
}

CutsceneAction cutscene_direction_change(std::string key, double direction) {
  return make("cutscene_direction_change", key + ", " + num(direction), [=](obj_cutscene& c) {
    if (auto* a = actor(c, key, "cutscene_direction_change")) a->direction = direction;
    c.end_action();
  });
}

// Starts the walk and ends at once, so other actions can run while the actor moves. Follow it with
// cutscene_character_pathing where the list has to wait for the arrival.
CutsceneAction cutscene_character_pathStart(std::string key, int path, double speed) {
  return make("cutscene_character_pathStart", key + ", " + num(path) + ", " + num(speed), [=](obj_cutscene& c) {
    if (auto* a = actor(c, key, "cutscene_character_pathStart")) a->startPath(roomPath(path), speed);
    c.end_action();
  });
}

CutsceneAction cutscene_character_pathing(std::string key) {
  return make("cutscene_character_pathing", key, [=](obj_cutscene& c) {
    auto* a = actor(c, key, "cutscene_character_pathing");
    // The path position runs from 0 to 1. A missing actor also ends the wait, as it could never
    // arrive.
    if (!a || a->pathPosition() >= 1) c.end_action();
  });
}

CutsceneAction cutscene_character_stop(std::string key) {
  return make("cutscene_character_stop", key, [=](obj_cutscene& c) {
    if (auto* a = actor(c, key, "cutscene_character_stop")) {
      a->setState(obj_cutscene_npc::State::idle);
      // The path itself is not ended: the actor halts where it stands and keeps its place on it.
      a->follower().setSpeed(0);
    }
    c.end_action();
  });
}

CutsceneAction cutscene_character_continue(std::string key) {
  return make("cutscene_character_continue", key, [=](obj_cutscene& c) {
    if (auto* a = actor(c, key, "cutscene_character_continue")) a->setState(obj_cutscene_npc::State::run);
    c.end_action();
  });
}

CutsceneAction cutscene_character_collision(std::string key) {
  return make("cutscene_character_collision", key, [=](obj_cutscene& c) {
    // A toggle, not a setting: running it twice restores the first state, so the result depends on
    // how often the list has used it for this actor.
    if (auto* a = actor(c, key, "cutscene_character_collision")) a->interactCheck_start = !a->interactCheck_start;
    c.end_action();
  });
}

// --- props ----------------------------------------------------------------------------------

CutsceneAction cutscene_instance_creat(double x, double y, double direction, std::string key, std::string object) {
  return make("cutscene_instance_creat", num(x) + ", " + num(y) + ", " + num(direction) + ", " + key + ", " + object,
              [=](obj_cutscene& c) {
                // The same rule as for actors: a live prop keeps the key, a dead one gives it up.
                if (auto it = c.instances.find(key); it != c.instances.end() && c.runtime().exists(it->second)) {
                  log::debugf("cutscene_instance_creat: a prop \"{}\" exists already", key);
                  return c.end_action();
                }
                const int o = objectNamed(object, "cutscene_instance_creat");
                if (o < 0) return c.end_action();
                // The prop's class is known only by name here, so its starting values travel in a
                // record with the creation call instead of being set on a typed pointer
                // afterwards.
                Record values;
                values.set("direction", direction);
                values.set("key", key);
                const InstanceId id = c.runtime().instance_create_layer(x, y, "Instances", o, &values);
                // Stored only if the creation gave an instance, so the map gets no empty id.
                if (id) c.instances[key] = id;
                c.end_action();
              });
}

CutsceneAction cutscene_instance_destroy(std::string key) {
  return make("cutscene_instance_destroy", key, [=](obj_cutscene& c) {
    // The entry is removed together with the instance, so the same key can be used for another
    // prop later in the list.
    if (auto it = c.instances.find(key); it != c.instances.end()) {
      c.runtime().destroy(it->second);
      c.instances.erase(it);
    } else {
      log::debugf("cutscene_instance_destroy: no prop \"{}\"", key);
    }
    c.end_action();
  });
}

CutsceneAction cutscene_instance_pathStart(std::string key, int path, double speed) {
  return make("cutscene_instance_pathStart", key + ", " + num(path) + ", " + num(speed), [=](obj_cutscene& c) {
    if (auto* p = prop(c, key, "cutscene_instance_pathStart")) p->startPath(roomPath(path), speed);
    c.end_action();
  });
}

CutsceneAction cutscene_instance_pathing(std::string key) {
  return make("cutscene_instance_pathing", key, [=](obj_cutscene& c) {
    auto* p = prop(c, key, "cutscene_instance_pathing");
    if (!p) return c.end_action();
    // Reaching the end finishes the wait, and so does a speed factor below 10, in which case the
    // list does not wait for the rest of the path. endPath() then takes the prop off the path.
    if (p->pathPosition() >= 1 || p->pathSpeedFactor() < 10) {
      p->endPath();
      c.end_action();
    }
  });
}

// Speeds a prop up or slows it down evenly along its path, one change per step, and ends when the
// path is done or the prop has come to a halt.
CutsceneAction cutscene_instance_pathing_changeSpd(std::string key, double speed) {
  return make("cutscene_instance_pathing_changeSpd", key + ", " + num(speed), [=](obj_cutscene& c) {
    auto* p = prop(c, key, "cutscene_instance_pathing_changeSpd");
    if (!p || !p->onPath()) {
      // Cleared here too, since the prop may vanish or leave its path halfway and the next speed
      // change must not inherit this one's acceleration.
      c.acceleration = 0;
      return c.end_action();
    }
    // Worked out once, with 0 meaning not yet known, from v² = u² + 2as. On a path of 200, slowing
    // from 4 to 0 gives (0 - 16) / 200 / 2 = -0.04 a step. The whole path length is used, so the
    // target speed falls at the path's end when the action begins at its start. A length of 0 is
    // kept out of the division.
    if (c.acceleration == 0 && p->pathLength() > 0)
      c.acceleration = (speed * speed - p->pathSpeed() * p->pathSpeed()) / p->pathLength() / 2;
    p->setPathSpeed(p->pathSpeed() + c.acceleration);
    // The test for 0 is needed for braking: a prop that has stopped would never get to position 1.
    if (p->pathPosition() >= 1 || p->pathSpeed() <= 0) {
      p->endPath();
      c.acceleration = 0;
      c.end_action();
    }
  });
}

CutsceneAction cutscene_instance_position(std::string target, double x, double y) {
  return make("cutscene_instance_position", target + ", " + num(x) + ", " + num(y), [=](obj_cutscene& c) {
    // With an object name, all its instances are put on the same spot.
    for (Instance* in : targets(c, target, "cutscene_instance_position")) {
      in->x = x;
      in->y = y;
      // Instances that carry their own drawX and drawY have those moved along with them; the check
      // keeps the variables from being added to instances that have none.
      if (in->hasVar("drawX")) in->setVar("drawX", Value(x));
      if (in->hasVar("drawY")) in->setVar("drawY", Value(y));
    }
    c.end_action();
  });
}

CutsceneAction cutscene_instance_deactivate(std::string object) {
  return make("cutscene_instance_deactivate", object, [=](obj_cutscene& c) {
    // Takes an object name only; the runner's keys are not looked up, and the whole object is
    // deactivated, not a single instance.
    if (const int o = objectNamed(object, "cutscene_instance_deactivate"); o >= 0) c.runtime().deactivateObject(o);
    c.end_action();
  });
}

CutsceneAction cutscene_emoticon(std::string target, std::string object, double time, int side) {
  return make("cutscene_emoticon", target + ", " + object, [=](obj_cutscene& c) {
    const int o = objectNamed(object, "cutscene_emoticon");
    const auto found = targets(c, target, "cutscene_emoticon");
    if (o >= 0 && !found.empty()) {
      // Only the first match gets an emoticon, even if the name fits several instances.
      Instance* t = found.front();
      // For a target at x = 100, side 0 gives 95, side 2 gives 105 and any other side 100. Side 2
      // is also mirrored below.
      const double ex = side == 0 ? t->x - 5 : side == 2 ? t->x + 5 : t->x.get();
      Record values;
      // The time is handed to the emoticon. The action itself ends in this step, so a list that
      // should pause meanwhile needs its own cutscene_wait.
      values.set("waitTime", time);
      if (Instance* e = c.runtime().find(c.runtime().instance_create_layer(ex, t->y - 20, "Instances", o, &values)))
        if (side == 2) e->image_xscale = -1;
    }
    c.end_action();
  });
}

// --- talk and travel ------------------------------------------------------------------------

CutsceneAction cutscene_dialogue(std::string node) {
  return make("cutscene_dialogue", node, [=](obj_cutscene& c) {
    // The first call opens the box and returns without ending; the calls after it only check
    // whether the box still exists. Closing the box is what moves the list on.
    if (!c.hasTextbox) {
      obj_textbox* box = c.runtime().create<obj_textbox>(0, 0, "Instances");
      if (box) {
        box->startNode = node;
        c.textbox = box->id();
      }
      // Set even if no box could be made, so the action does not try to open another one on each
      // step.
      c.hasTextbox = true;
      return;
    }
    if (!c.runtime().exists(c.textbox)) {
      // Both fields are cleared so that the next cutscene_dialogue opens a box of its own.
      c.hasTextbox = false;
      c.textbox = kNoInstance;
      c.end_action();
    }
  });
}

CutsceneAction cutscene_wait_nodeTitle(std::string node) {
  return make("cutscene_wait_nodeTitle", node, [=](obj_cutscene& c) {
    auto* box = c.runtime().get<obj_textbox>(c.textbox);
    // Falls back on another textbox in the room when the runner has none of its own.
    if (!box) box = c.runtime().first<obj_textbox>();
    // Without a box, or while it shows another node, the action keeps waiting. The node must
    // therefore be on show, or still to come, when the list gets here.
    if (box && box->nodeTitle == node) c.end_action();
  });
}

CutsceneAction cutscene_room_change(std::string room, double x, double y, double direction) {
  return make("cutscene_room_change", room + ", " + num(x) + ", " + num(y) + ", " + num(direction),
              [=](obj_cutscene& c) {
                Runtime& r = c.runtime();
                const int target = r.findRoom(room);
                // This is also how the action finishes: it stays current while the transition runs
                // and ends on the first call that finds the target room entered. An unknown room
                // ends it at once.
                if (target < 0 || r.room() == target) return c.end_action();
                coreGlobal.target_x = x;
                coreGlobal.target_y = y;
                coreGlobal.target_direction = direction;
                c.target_room = target;
                // The action runs again on each step until the room changes, so the check keeps it
                // from making a second transition.
                if (!r.exists<obj_transition_cutscene>())
                  if (auto* w = r.create<obj_transition_cutscene>(0, 0, "Instances")) w->runner = c.id();
              });
}

CutsceneAction cutscene_transition_effect() {
  return make("cutscene_transition_effect", "", [](obj_cutscene& c) {
    Runtime& r = c.runtime();
    auto* w = r.first<obj_transition_cutscene_effect>();
    // Creates the effect on the first call, then waits for its isTrans flag. The effect may still
    // exist when the list moves on.
    if (!w) {
      r.create<obj_transition_cutscene_effect>(0, 0, "Instances");
      return;
    }
    if (w->isTrans) c.end_action();
  });
}

// --- sound ----------------------------------------------------------------------------------

CutsceneAction cutscene_play_sound(std::string sound, int priority, bool loop) {
  return make("cutscene_play_sound", sound, [=](obj_cutscene& c) {
    if (audio::Mixer* m = mixer()) {
      const int s = soundIndex(sound);
      // The voice is remembered under the sound so that cutscene_pause_sound can find it.
      if (s >= 0) voices()[s] = m->play(s, audio::PlayParams{priority, loop});
    }
    c.end_action();
  });
}

CutsceneAction cutscene_stop_sound(std::string sound) {
  // Stops by sound, not by remembered voice. The old id stays in voices(), where the isPlaying()
  // test in cutscene_pause_sound passes over it.
  return make("cutscene_stop_sound", sound, [=](obj_cutscene& c) {
    if (audio::Mixer* m = mixer())
      if (const int s = soundIndex(sound); s >= 0) m->stopSound(s);
    c.end_action();
  });
}

CutsceneAction cutscene_pause_sound(std::string sound) {
  return make("cutscene_pause_sound", sound, [=](obj_cutscene& c) {
    audio::Mixer* m = mixer();
    const int s = m ? soundIndex(sound) : -4;
    // Only a voice that is still playing is paused. A second pause in a row does nothing, so the
    // position stored by the first is kept.
    if (auto it = voices().find(s); m && it != voices().end() && m->isPlaying(it->second)) {
      // The position has to be read before stop() ends the voice.
      paused()[s] = {m->position(it->second), audio::PlayParams{}};
      m->stop(it->second);
    }
    c.end_action();
  });
}

CutsceneAction cutscene_resume_sound(std::string sound) {
  return make("cutscene_resume_sound", sound, [=](obj_cutscene& c) {
    audio::Mixer* m = mixer();
    const int s = m ? soundIndex(sound) : -4;
    if (auto it = paused().find(s); m && it != paused().end()) {
      audio::PlayParams p = it->second.second;
      p.offset = it->second.first;
      // Resuming starts a new voice at the stored offset. Its id replaces the old one, so the
      // sound can be paused again.
      voices()[s] = m->play(s, p);
      // Taken out so that a second resume does not start the sound twice.
      paused().erase(it);
    }
    c.end_action();
  });
}

CutsceneAction cutscene_change_bgm(std::string sound) {
  return make("cutscene_change_bgm", sound, [=](obj_cutscene& c) {
    bgm_change(std::string_view(sound));
    c.end_action();
  });
}

// --- camera ---------------------------------------------------------------------------------

namespace {

// Null when no anchor was made or it is gone. The anchor is the invisible point that the camera
// follows during a scripted move.
obj_cameraFollow_cutscene* anchor(obj_cutscene& c) { return c.runtime().get<obj_cameraFollow_cutscene>(c.camera_follow); }

obj_cameraFollow_cutscene* makeAnchor(obj_cutscene& c, double x, double y) {
  auto* a = c.runtime().create<obj_cameraFollow_cutscene>(x, y, "Instances");
  if (a) c.camera_follow = a->id();
  return a;
}

// Falls back on 1 if the room has no camera, so a move still has a zoom to start from.
double cameraZoom() {
  const o_vorn_cam* cam = rt().first<o_vorn_cam>();
  return cam ? cam->zoom_cutscene : 1;
}

// A rate moved on by one step, up to 1. Sums of a step's share (1/180 for 3 s) fall short
// of 1 by rounding; within a millionth of a step of 1 counts as there, so a 3-second move
// ends on its 180th step.
double advanceRate(double rate, double seconds) {
  // Delta_time counts sixtieths of a second, so at 1 a step a 2-second move has a share of 1/120.
  // A time of 0 makes the share infinite, and the rate becomes 1 in a single step.
  const double share = coreGlobal.Delta_time / (60 * seconds);
  const double next = rate + share;
  return next >= 1 - share * 1e-6 ? 1.0 : next;
}

// Steps 6 to 8 of a camera move: both rates on, the anchor placed; answers whether done.
bool moveCamera(obj_cutscene& c, Instance& a, double moveTime, double zoomTime, double* zoomOut) {
  c.rateZoom = advanceRate(c.rateZoom, zoomTime);
  *zoomOut = c.startZoom + (c.destZoom - c.startZoom) * c.rateZoom;
  c.ratePos = advanceRate(c.ratePos, moveTime);
  // Placed from the start point each time rather than by adding to the last position, so rounding
  // does not build up. From 100 to 300, a rate of 0.5 puts the anchor at 200.
  a.x = c.startX + (c.destX - c.startX) * c.ratePos;
  a.y = c.startY + (c.destY - c.startY) * c.ratePos;
  // When the zoom does not change, its time is ignored; otherwise the move lasts as long as the
  // slower of the two rates.
  const bool done = c.startZoom == c.destZoom ? c.ratePos >= 1 : c.ratePos >= 1 && c.rateZoom >= 1;
  if (done) {
    // -1 marks a field as not set, and the camera actions fill in only fields with that mark.
    // Without this reset the next move would reuse these start and end points.
    c.startX = c.startY = c.destX = c.destY = c.startZoom = c.destZoom = -1;
    c.ratePos = c.rateZoom = 0;
  }
  return done;
}

}  // namespace

CutsceneAction cutscene_camera_movement(double x, double y, double moveTime, double zoom, double zoomTime) {
  return make("cutscene_camera_movement", num(x) + ", " + num(y) + ", " + num(moveTime) + ", " + num(zoom) + ", " +
                                              num(zoomTime),
              [=](obj_cutscene& c) {
                coreGlobal._cam_mode = "FOLLOW_TARGET";
                // Filled in on the first step only; later steps find the values set and carry on
                // with the same move.
                if (c.destX == -1 || c.destY == -1) {
                  c.destX = x;
                  c.destY = y;
                }
                if (c.destZoom == -1) c.destZoom = zoom;
                // A new anchor is placed at the centre of the current view, so the camera does not
                // jump when it switches to following it.
                auto* a = anchor(c);
                if (!a)
                  a = makeAnchor(c, coreGlobal._cam_X + coreGlobal._cam_W / 2, coreGlobal._cam_Y + coreGlobal._cam_H / 2);
                if (!a) return c.end_action();
                if (c.startX == -1 || c.startY == -1) {
                  c.startX = a->x;
                  c.startY = a->y;
                }
                if (c.startZoom == -1) c.startZoom = cameraZoom();
                // The camera gets the anchor's id as a number and looks the instance up from that.
                coreGlobal._current_target = Value(a->id().real());
                double z = a->zoom_cutscene;
                const bool done = moveCamera(c, *a, moveTime, zoomTime, &z);
                a->zoom_cutscene = z;
                // The anchor is left alive at the end, so the view rests there and a later camera
                // action can start from it.
                if (done) c.end_action();
              });
}

CutsceneAction cutscene_camera_position(double x, double y) {
  return make("cutscene_camera_position", num(x) + ", " + num(y), [=](obj_cutscene& c) {
    // Reuses an existing anchor, so at most one is tracked by the runner, and moves it in a single
    // step with its zoom untouched.
    auto* a = anchor(c);
    if (!a) a = makeAnchor(c, x, y);
    coreGlobal._cam_mode = "FOLLOW_TARGET";
    if (a) {
      coreGlobal._current_target = Value(a->id().real());
      a->x = x;
      a->y = y;
    }
    c.end_action();
  });
}

CutsceneAction cutscene_camera_follow(std::string target, double moveTime, double zoomTime) {
  return make("cutscene_camera_follow", target, [=](obj_cutscene& c) {
    const auto found = targets(c, target, "cutscene_camera_follow");
    if (found.empty()) return c.end_action();
    Instance* t = found.front();
    auto* a = anchor(c);
    // Setup for the first step. The target's position is taken once, so a target that walks during
    // the move is caught up with only at the handover below.
    if (c.destX == -1 || c.destY == -1) {
      c.destX = t->x;
      c.destY = t->y;
      // Following always brings the zoom back to 1, whatever an earlier movement left.
      c.destZoom = 1;
      if (!a) {
        // A new anchor starts at whatever the camera follows now, or at the target itself if that
        // cannot be found.
        Instance* current = camera_target_instance(coreGlobal._current_target);
        a = makeAnchor(c, current ? current->x.get() : t->x.get(), current ? current->y.get() : t->y.get());
      }
      if (!a) return c.end_action();
      c.startX = a->x;
      c.startY = a->y;
      c.startZoom = cameraZoom();
    }
    if (!a) return c.end_action();
    coreGlobal._cam_mode = "FOLLOW_TARGET";
    coreGlobal._current_target = Value(a->id().real());
    double z = cameraZoom();
    const bool done = moveCamera(c, *a, moveTime, zoomTime, &z);
    // Written to the camera as well as to the anchor, because the anchor is destroyed at the end
    // of this move.
    if (o_vorn_cam* cam = c.runtime().first<o_vorn_cam>()) cam->zoom_cutscene = z;
    a->zoom_cutscene = z;
    if (done) {
      // The camera is given the real target before the anchor is destroyed, so it is not left
      // pointing at an instance that is gone.
      coreGlobal._current_target = Value(t->id().real());
      a->instance_destroy();
      c.camera_follow = kNoInstance;
      c.end_action();
    }
  });
}

CutsceneAction cutscene_camera_mode(std::string mode) {
  return make("cutscene_camera_mode", mode, [=](obj_cutscene& c) {
    coreGlobal._cam_mode = mode;
    c.end_action();
  });
}

// --- state ----------------------------------------------------------------------------------

CutsceneAction cutscene_wait(double seconds) {
  return make("cutscene_wait", num(seconds), [=](obj_cutscene& c) {
    // Delta_time adds up to 60 a second, so 0.5 seconds is done when the timer reaches 30. A wait
    // of 0 ends on its first call.
    c.timer += coreGlobal.Delta_time;
    if (c.timer >= seconds * 60) {
      // The timer belongs to the runner; left as it is, it would shorten the next wait.
      c.timer = 0;
      c.end_action();
    }
  });
}

CutsceneAction cutscene_draw_recipe(std::string key, std::string bubbleObject, std::string sprite) {
  return make("cutscene_draw_recipe", key + ", " + bubbleObject + ", " + sprite, [=](obj_cutscene& c) {
    auto* a = actor(c, key, "cutscene_draw_recipe");
    const int o = objectNamed(bubbleObject, "cutscene_draw_recipe");
    if (!a || o < 0) return c.end_action();
    // The text "-4" asks for a bubble without a sprite and is passed on as the number. Any other
    // unknown name is logged, and the bubble is still made or updated.
    const int spr = sprite == "-4" ? -4 : assets().findQuiet(AssetKind::Sprite, sprite);
    if (sprite != "-4" && spr < 0) log::debugf("cutscene_draw_recipe: no sprite {}", sprite);
    Runtime& r = c.runtime();
    // A bubble of this object that already belongs to the actor only gets the new sprite, so
    // repeated calls do not stack bubbles over one actor.
    for (InstanceId id : r.all(o))
      if (auto* b = r.get<obj_cutscene_draw_recipe>(id); b && b->target == a->id() && b->isA(o)) {
        b->ingSpr = spr;
        return c.end_action();
      }
    Record values;
    values.set("target", a->id().real());
    values.set("ingSpr", spr);
    r.instance_create_layer(0, 0, "Instances", o, &values);
    c.end_action();
  });
}

CutsceneAction cutscene_change_variable(std::string object, int n, std::string name, Value value) {
  return make("cutscene_change_variable", object + ", " + num(n) + ", " + name, [=](obj_cutscene& c) {
    Runtime& r = c.runtime();
    const int o = assets().findQuiet(AssetKind::Object, object);
    if (o < 0 || !r.exists(o)) {
      // The shop's stations stand in the room by name before the shop builds them: nothing
      // to light up yet.
      log::debugf("cutscene_change_variable: no instance of {}", object);
      return c.end_action();
    }
    if (Instance* in = r.find(r.instance_find(o, n)))
      in->setVar(name, value);
    else
      log::debugf("cutscene_change_variable: {} has no instance number {}", object, n);
    c.end_action();
  });
}

CutsceneAction cutscene_change_global_variable(std::string name, Value value) {
  return make("cutscene_change_global_variable", name, [=](obj_cutscene& c) {
    VarRegistry& g = globalRegistry();
    // Only globals that are already registered are set; a misspelt name is logged and does not
    // create a new one.
    if (g.has(name))
      g.set(name, value);
    else
      log::debugf("cutscene_change_global_variable: no global {}", name);
    c.end_action();
  });
}

CutsceneAction cutscene_change_state(std::string target, std::string state) {
  return make("cutscene_change_state", target + ", " + state, [=](obj_cutscene& c) {
    for (Instance* in : targets(c, target, "cutscene_change_state")) {
      // The player and the actors each translate the state name themselves, so the same text has
      // to be known to the class it is aimed at.
      if (auto* p = dynamic_cast<obj_player*>(in))
        p->setStateNamed(state);
      else if (auto* a = dynamic_cast<obj_cutscene_npc*>(in))
        a->setStateNamed(state);
      else
        log::debugf("cutscene_change_state: {} has no states", in->object_name());
    }
    c.end_action();
  });
}

CutsceneAction cutscene_trigger_set() {
  return make("cutscene_trigger_set", "", [](obj_cutscene& c) {
    // Clears what an earlier trigger left, so it belongs before the moment the awaited trigger can
    // occur. Placed later, it would wipe out a trigger that had already come.
    c.trigger = false;
    c.end_action();
  });
}

CutsceneAction cutscene_trigger_wait() {
  return make("cutscene_trigger_wait", "", [](obj_cutscene& c) {
    // Waits for the flag to be raised from outside this action. The flag is not cleared here, so a
    // second wait needs a cutscene_trigger_set before it.
    if (!c.trigger) return;
    postTriggerEvent("cutscene_trigger");
    c.end_action();
  });
}

CutsceneAction cutscene_blackScreen_creat() {
  return make("cutscene_blackScreen_creat", "", [](obj_cutscene& c) {
    // No id is kept in the runner; cutscene_blackScreen_destroy finds the screen by its type and
    // removes all instances of it.
    c.runtime().create<obj_cutscene_blackScreen>(0, 0, "Instances");
    c.end_action();
  });
}

CutsceneAction cutscene_blackScreen_destroy() {
  return make("cutscene_blackScreen_destroy", "", [](obj_cutscene& c) {
    c.runtime().destroyObject(obj_cutscene_blackScreen::objectIndex());
    c.end_action();
  });
}

CutsceneAction cutscene_depth_set(std::string target, double depth) {
  return make("cutscene_depth_set", target + ", " + num(depth), [=](obj_cutscene& c) {
    // Applies to all matches, so an object name changes the depth of each of its instances.
    for (Instance* in : targets(c, target, "cutscene_depth_set")) in->depth = depth;
    c.end_action();
  });
}

CutsceneAction cutscene_change_gameTime(double hours) {
  return make("cutscene_change_gameTime", num(hours), [=](obj_cutscene& c) {
    // The clock counts seconds: 8.5 hours is stored as 30600.
    coreGlobal.GameTime = hours * 3600;
    c.end_action();
  });
}

}  // namespace fw::game
