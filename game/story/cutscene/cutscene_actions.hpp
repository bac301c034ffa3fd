#pragma once
// The actions a cutscene list is made of. Each maker binds its arguments and answers the
// action; the runner (obj_cutscene) calls it once per step until it completes. "At once"
// means it completes on its first call.
//
// Names:
//   key        an actor of the runner (characters) or a prop (instances)
//   target     an object by name (each of its instances), else a key of the runner
//   path       an authored path of the current room, by its number; every path start is
//              relative (moved so that its first point lies at the walker) and stops at the end
//   room, object, sprite, sound   by asset name
// A key the runner lacks, an unknown name, an instance number beyond the instances or an
// actor key made twice is a debug line, and the action completes doing nothing more.
//
// Actors and props:
//   cutscene_character_creat(x, y, dir, key)     an actor with the sheets "spr_npc_<key>_idle"
//                                                and "_run" (the player's for "player")   at once
//   cutscene_character_destroy(key) / _direction_change(key, dir)                      at once
//   cutscene_character_pathStart(key, path, speed)   stores path and speed, walks (run) at once
//   cutscene_character_pathing(key)              when the actor's path position is 1
//   cutscene_character_stop(key) / _continue(key)    idle at speed 0 / run on           at once
//   cutscene_character_collision(key)            toggles its interaction scan           at once
//   cutscene_instance_creat(x, y, dir, key, object) / _destroy(key)                     at once
//   cutscene_instance_pathStart(key, path, speed)    speed per step, unscaled           at once
//   cutscene_instance_pathing(key)               at position 1 or a speed factor below 10 %;
//                                                the path is ended there
//   cutscene_instance_pathing_changeSpd(key, speed)  accelerates evenly to `speed` over the
//                                                path's length; ends at 1 or at speed <= 0
//   cutscene_instance_position(target, x, y) / _deactivate(object)                      at once
//   cutscene_emoticon(target, object, time, side)   a mark 20 px above the target       at once
// Talk, travel, sound and the camera:
//   cutscene_dialogue(node)                      opens the box; completes on the first call
//                                                after it has closed
//   cutscene_wait_nodeTitle(node)                when the open box shows that node
//   cutscene_room_change(room, x, y, dir)        outside that room: the target and the
//                                                cutscene wipe; completes in that room
//   cutscene_transition_effect()                 the covering wipe; completes at full cover
//   cutscene_play_sound(sound, priority, loop) / _stop_sound / _pause_sound / _resume_sound
//   cutscene_change_bgm(sound)                                                          at once
//   cutscene_camera_movement(x, y, move s, zoom, zoom s)   linear pan and zoom; completes when
//                                                the pan is done, and the zoom too if it changes
//   cutscene_camera_position(x, y) / _camera_mode(mode)                                 at once
//   cutscene_camera_follow(target, move s, zoom s)   pans back to the target and hands it the
//                                                camera
// State:
//   cutscene_wait(seconds)                       when the summed frame factor reaches s x 60
//   cutscene_draw_recipe(key, bubble object, sprite)   the bubble over the actor (-4 hides) at once
//   cutscene_change_variable(object, n, name, value) / _change_global_variable(name, value)
//   cutscene_change_state(target, state) / _depth_set(target, depth)                   at once
//   cutscene_trigger_set()                       clears the runner's trigger            at once
//   cutscene_trigger_wait()                      on the first call with the trigger set; posts
//                                                "cutscene_trigger" first
//   cutscene_blackScreen_creat() / _destroy() / cutscene_change_gameTime(hours)        at once
#include <string>
#include <string_view>

#include "engine/core/value.hpp"
#include "game/story/cutscene/cutscene_action.hpp"

namespace fw::game {

CutsceneAction cutscene_wait(double seconds);
CutsceneAction cutscene_character_creat(double x, double y, double direction, std::string key);
CutsceneAction cutscene_character_destroy(std::string key);
CutsceneAction cutscene_direction_change(std::string key, double direction);
CutsceneAction cutscene_character_pathStart(std::string key, int path, double speed);
CutsceneAction cutscene_character_pathing(std::string key);
CutsceneAction cutscene_character_stop(std::string key);
CutsceneAction cutscene_character_continue(std::string key);
CutsceneAction cutscene_character_collision(std::string key);
CutsceneAction cutscene_instance_creat(double x, double y, double direction, std::string key, std::string object);
CutsceneAction cutscene_instance_destroy(std::string key);
CutsceneAction cutscene_instance_pathStart(std::string key, int path, double speed);
CutsceneAction cutscene_instance_pathing(std::string key);
CutsceneAction cutscene_instance_pathing_changeSpd(std::string key, double speed);
CutsceneAction cutscene_instance_position(std::string target, double x, double y);
CutsceneAction cutscene_instance_deactivate(std::string object);
CutsceneAction cutscene_emoticon(std::string target, std::string object, double time, int side);
CutsceneAction cutscene_dialogue(std::string node);
CutsceneAction cutscene_wait_nodeTitle(std::string node);
CutsceneAction cutscene_room_change(std::string room, double x, double y, double direction);
CutsceneAction cutscene_transition_effect();
CutsceneAction cutscene_play_sound(std::string sound, int priority, bool loop);
CutsceneAction cutscene_stop_sound(std::string sound);
CutsceneAction cutscene_pause_sound(std::string sound);
CutsceneAction cutscene_resume_sound(std::string sound);
CutsceneAction cutscene_change_bgm(std::string sound);
CutsceneAction cutscene_camera_movement(double x, double y, double moveTime = 1, double zoom = 1,
                                        double zoomTime = 1);
CutsceneAction cutscene_camera_position(double x, double y);
CutsceneAction cutscene_camera_follow(std::string target, double moveTime = 1, double zoomTime = 1);
CutsceneAction cutscene_camera_mode(std::string mode);
CutsceneAction cutscene_draw_recipe(std::string key, std::string bubbleObject, std::string sprite);
CutsceneAction cutscene_change_variable(std::string object, int n, std::string name, Value value);
CutsceneAction cutscene_change_global_variable(std::string name, Value value);
CutsceneAction cutscene_change_state(std::string target, std::string state);
CutsceneAction cutscene_trigger_set();
CutsceneAction cutscene_trigger_wait();
CutsceneAction cutscene_blackScreen_creat();
CutsceneAction cutscene_blackScreen_destroy();
CutsceneAction cutscene_depth_set(std::string target, double depth);
CutsceneAction cutscene_change_gameTime(double hours);

}  // namespace fw::game
