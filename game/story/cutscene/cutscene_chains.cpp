/*
 * Builds the table of story cutscenes, in which each scene is a list of actions that do nothing
 * until a runner calls them in order. A step holds the list until it completes, so a walk or a
 * prop's path start, which completes at once, lets later steps overlap it, and a pathing step
 * further down joins the two again. The small helpers at the top shorten the commonest steps; the
 * list functions string them together, some sharing pieces through append. Every scene in the
 * table ends with a room change, which completes only once that room is reached.
 * buildCutsceneTable at the end files the lists under group, cutscene number and part.
 */
#include "game/story/cutscene/cutscene_tables.hpp"

// The story's cutscenes, step by step. Positions are room pixels of the cutscene room the
// step plays in; path numbers name that room's authored paths (rooms/*_cutScenes.json), each
// drawn from where its walker stands when the walk starts. Walks are at 0.5 pixel per frame
// unit; props move a fixed speed per step. Dialogue nodes are keys of the dialogue files.
//
// Sections: the arrival (opening 0), the living-room scene (opening 1), the manager's
// evening tutorials (bartending_free 0 and 1), the guided first drink (bartending_free 2).

#include "game/story/cutscene/cutscene_actions.hpp"

namespace fw::game {

namespace {

// Pixels per frame unit. Waits count 60 units to the second, so a walker covers 30 pixels a
// second; the pauses between two walkers and the camera times below are matched to this pace and
// need retuning if it changes.
constexpr double kWalk = 0.5;
// Degrees, turning from right through up and left to down.
constexpr double kLeft = 180, kUp = 90, kRight = 0, kDown = 270;

// Holds the list until the box has closed, so the steps after it never run while the line is still
// being read. Two in a row play as two separate boxes.
CutsceneAction say(const std::string& node) { return cutscene_dialogue(node); }
// Only starts the walk and completes at once. Without a later arrive on the same key, the
// following steps run while the actor is still on the way.
CutsceneAction walk(const std::string& key, int path) { return cutscene_character_pathStart(key, path, kWalk); }
// Completes when the actor's path position is 1. The path stops at its end, so an actor that got
// there earlier passes on the first call; two walkers can therefore be awaited in either order,
// and the list goes on when the slower one is there.
CutsceneAction arrive(const std::string& key) { return cutscene_character_pathing(key); }
CutsceneAction face(const std::string& key, double dir) { return cutscene_direction_change(key, dir); }
// Counts frame factors up to s x 60: wait(0.5) lasts 30 units, in which a walker moves 15 pixels.
CutsceneAction wait(double s) { return cutscene_wait(s); }

// --- the arrival ------------------------------------------------------------------------------

// The train pulls in; the player steps down onto the platform and the train goes on.
CutsceneList trainStation() {
  // The player is made only after the train's path has ended and a second has passed, so the actor
  // doesn't show beside a moving train. Path 103 is relative like every path, so it carries the
  // train on from wherever path 101 left it; changing 101 shifts the departure too.
  return {
      cutscene_change_gameTime(10),
      cutscene_play_sound("sfx_intro_train", 10, false),
      wait(3),
      cutscene_instance_creat(0, 125, 0, "train", "obj_train_cutscene"),
      cutscene_instance_pathStart("train", 101, 1),
      cutscene_instance_pathing("train"),
      wait(1),
      cutscene_character_creat(184, 116, kUp, "player"),
      wait(1),
      walk("player", 102),
      arrive("player"),
      face("player", kDown),
      wait(1.5),
      cutscene_instance_pathStart("train", 103, 1),
      cutscene_instance_pathing("train"),
      wait(0.5),
      cutscene_room_change("room_trainstation", 184, 80, kDown),
  };
}

// The bus waits at the stop until the player walks up to it; a call from the manager, the
// ride begins.
CutsceneList busStation() {
  // The trigger is cleared just before it is awaited, since one left set from earlier would let
  // the wait pass on its first call. The player here is the room's own obj_player, addressed by
  // object name, not an actor of the runner, so it has to be locked before the call starts. It is
  // deactivated only after the wipe has reached full cover, which hides its vanishing. The bus is
  // reached by key for its path but by object name and instance 0 for its variable.
  return {
      cutscene_change_gameTime(11),
      cutscene_instance_creat(153, 70, 0, "bus", "obj_bus_cutscene"),
      cutscene_camera_position(160, 132),
      cutscene_trigger_set(),
      cutscene_trigger_wait(),
      cutscene_change_state("obj_player", "lock"),
      cutscene_play_sound("sfx_intro_ring", 10, false),
      wait(1),
      say("cutscene_busstation_0_0_0"),
      cutscene_camera_movement(160, 90, 3),
      say("cutscene_busstation_0_0_1"),
      cutscene_play_sound("sfx_intro_bus_0", 10, false),
      cutscene_transition_effect(),
      cutscene_instance_deactivate("obj_player"),
      cutscene_change_variable("obj_bus_cutscene", 0, "shake", Value(true)),
      wait(4),
      cutscene_instance_pathStart("bus", 104, 2),
      cutscene_instance_pathing("bus"),
      wait(0.5),
      cutscene_room_change("room_businessRegion_cutScenes", 0, 0, kDown),
  };
}

// Off the bus on the shop street; a stroll towards the tea shop, the manager's tricycle, the
// crash, and the first meeting.
CutsceneList businessRegion() {
  // Each pan is started right after a walk and holds the list for its own time, while the arrive
  // after it catches any remainder. The pans keep walking pace: from x 723 to 603 is 120 pixels in
  // 4 seconds, or 30 a second, and from 603 to 491 is 112 in 3.7, about the same. After the crash
  // the cast is exchanged behind the black screen. The key "player" passes from actor to prop and
  // back to actor, and each holder is destroyed before the next is made, because an actor key made
  // twice is refused. At the end only the player's arrival is awaited; the manager is removed at
  // that moment too.
  return {
      cutscene_change_gameTime(14),
      cutscene_change_bgm("sfx_BGM_townDaytime"),
      cutscene_camera_position(723, 446),
      cutscene_instance_creat(970, 493, kLeft, "bus", "obj_bus_cutscene"),
      cutscene_change_variable("obj_bus_cutscene", 0, "image_xscale", Value(-1)),
      cutscene_change_variable("obj_bus_cutscene", 0, "shake", Value(true)),
      cutscene_play_sound("sfx_intro_bus_1", 10, false),
      cutscene_instance_pathStart("bus", 111, 2),
      cutscene_instance_pathing("bus"),
      wait(1),
      cutscene_character_creat(752, 464, kDown, "player"),
      wait(1),
      cutscene_instance_pathStart("bus", 112, 2),
      cutscene_instance_pathing("bus"),
      cutscene_instance_destroy("bus"),
      wait(0.5),
      say("cutscene_businessRegion_0_0_0"),
      walk("player", 113),
      cutscene_camera_movement(603, 446, 4),
      arrive("player"),
      face("player", kUp),
      wait(1),
      face("player", kDown),
      wait(0.5),
      say("cutscene_businessRegion_0_0_1"),
      walk("player", 114),
      cutscene_camera_movement(491, 446, 3.7),
      arrive("player"),
      face("player", kUp),
      wait(0.5),
      say("cutscene_businessRegion_0_0_2"),
      cutscene_instance_creat(272, 475, kRight, "dianzhang_drive", "obj_dianzhang_drive_cutscene"),
      cutscene_instance_pathStart("dianzhang_drive", 115, 5),
      cutscene_instance_pathing("dianzhang_drive"),
      face("player", kLeft),
      say("cutscene_businessRegion_0_0_3"),
      cutscene_instance_pathStart("dianzhang_drive", 116, 7),
      cutscene_instance_pathing("dianzhang_drive"),
      cutscene_play_sound("sfx_intro_crash", 10, false),
      cutscene_blackScreen_creat(),
      wait(1),
      // The box and the skip hint draw over the black while she speaks out of the dark.
      cutscene_depth_set("obj_cutscene_blackScreen", -89999),
      say("cutscene_businessRegion_0_0_4"),
      cutscene_depth_set("obj_cutscene_blackScreen", -130000),
      cutscene_instance_destroy("dianzhang_drive"),
      cutscene_character_destroy("player"),
      cutscene_instance_creat(480, 475, kRight, "tricycle", "obj_tricycle_cutscene"),
      cutscene_instance_creat(572, 464, kRight, "player", "obj_player_down_cutscene"),
      cutscene_character_creat(548, 464, kRight, "dianzhang"),
      cutscene_camera_position(560, 446),
      wait(1),
      cutscene_blackScreen_destroy(),
      wait(0.5),
      say("cutscene_businessRegion_0_0_5"),
      cutscene_change_variable("obj_player_down_cutscene", 0, "image_speed", Value(1)),
      wait(1),
      cutscene_instance_pathStart("player", 117, 1),
      cutscene_instance_pathing("player"),
      cutscene_instance_destroy("player"),
      cutscene_character_creat(583.25, 464, kDown, "player"),
      wait(0.3),
      face("player", kLeft),
      say("cutscene_businessRegion_0_0_6"),
      walk("dianzhang", 118),
      wait(0.6),
      walk("player", 119),
      cutscene_camera_movement(560, 416, 2),
      arrive("player"),
      cutscene_character_destroy("dianzhang"),
      cutscene_character_destroy("player"),
      wait(0.5),
      cutscene_room_change("room_beveragesShop_0_cutScenes", 0, 0, kUp),
  };
}

// Inside the shop: the manager shows the new barista round.
CutsceneList shopTour() {
  // Both walk in together, and the two arrives make the talk wait for the slower one. From then on
  // one of them moves at a time, each walk followed by its own arrive, so every line is spoken
  // with both standing still. Paths 133 and 135, and 134 for the player, start where the previous
  // walk ended, so altering an early path moves all the later stops.
  return {
      cutscene_change_gameTime(15),
      cutscene_change_bgm("sfx_BGM_beveragesShop"),
      cutscene_character_creat(240, 168, kUp, "dianzhang"),
      cutscene_character_creat(256, 216, kUp, "player"),
      walk("dianzhang", 131),
      walk("player", 132),
      arrive("player"),
      arrive("dianzhang"),
      face("dianzhang", kDown),
      wait(0.5),
      say("cutscene_businessRegion_0_1_0"),
      face("player", kLeft),
      wait(0.8),
      face("player", kRight),
      wait(0.8),
      face("player", kUp),
      say("cutscene_businessRegion_0_1_1"),
      say("cutscene_businessRegion_0_1_2"),
      walk("dianzhang", 133),
      arrive("dianzhang"),
      face("dianzhang", kUp),
      wait(0.5),
      say("cutscene_businessRegion_0_1_3"),
      face("dianzhang", kDown),
      say("cutscene_businessRegion_0_1_4"),
      walk("player", 134),
      arrive("player"),
      face("player", kUp),
      say("cutscene_businessRegion_0_1_5"),
      walk("dianzhang", 135),
      arrive("dianzhang"),
      face("dianzhang", kDown),
      say("cutscene_businessRegion_0_1_6"),
      say("cutscene_businessRegion_0_1_7"),
      face("player", kDown),
      wait(0.8),
      face("player", kUp),
      say("cutscene_businessRegion_0_1_8"),
      wait(0.5),
      cutscene_room_change("room_livingroom_1F_cutScenes", 0, 0, kUp),
  };
}

// The house where the new barista will live: downstairs, then up to the room.
CutsceneList livingRoomDownstairs() {
  // The manager leaves first and the player follows 0.6 seconds later, 36 frame units or about 18
  // pixels behind. Only the player's arrival is awaited, and both actors are then removed
  // together, so the manager's path has to be finished by that time to be seen whole.
  return {
      cutscene_change_gameTime(17),
      cutscene_change_bgm("sfx_BGM_livingroom"),
      // The two talk by the sofa, low in the room: the view is held on them, clear of the box.
      cutscene_camera_position(200, 150),
      cutscene_character_creat(224, 152, kLeft, "dianzhang"),
      cutscene_character_creat(256, 160, kLeft, "player"),
      wait(0.5),
      say("cutscene_livingroom_0_0_0"),
      face("dianzhang", kRight),
      say("cutscene_livingroom_0_0_1"),
      face("player", kUp),
      wait(0.8),
      face("player", kLeft),
      say("cutscene_livingroom_0_0_2"),
      walk("dianzhang", 141),
      wait(0.6),
      walk("player", 142),
      arrive("player"),
      cutscene_character_destroy("dianzhang"),
      cutscene_character_destroy("player"),
      wait(0.3),
      cutscene_room_change("room_livingroom_2F_cutScenes", 0, 0, kLeft),
  };
}

// Sets neither the hour nor the music, unlike the downstairs list that comes before it in the
// table.
CutsceneList livingRoomUpstairs() {
  // Both actors start on the same spot, so the 0.8 second pause is what separates them: 48 frame
  // units at 0.5 give the manager a lead of 24 pixels. At the end the two effects are stacked by
  // depth, where the lower number draws on top: the fade at -130001 and the sleep effect over it
  // at -130002. The waits after each give it time to play before the room changes, as creating a
  // prop completes at once.
  return {
      cutscene_character_creat(336, 156, kLeft, "dianzhang"),
      cutscene_character_creat(336, 156, kLeft, "player"),
      walk("dianzhang", 143),
      wait(0.8),
      walk("player", 144),
      arrive("player"),
      arrive("dianzhang"),
      face("dianzhang", kRight),
      face("player", kLeft),
      wait(0.3),
      say("cutscene_livingroom_0_1_0"),
      face("player", kUp),
      wait(0.8),
      face("player", kLeft),
      say("cutscene_livingroom_0_1_1"),
      cutscene_instance_creat(0, 0, 0, "fade_in", "obj_transition_cutscene_effect_fadein"),
      cutscene_depth_set("fade_in", -130001),
      wait(1.5),
      cutscene_instance_creat(0, 0, 0, "sleep_effect", "obj_sleep_effect_cutscene"),
      cutscene_depth_set("sleep_effect", -130002),
      wait(2.5),
      cutscene_room_change("room_myroom", 144, 120, kRight),
  };
}

// --- a later scene in the living room ---------------------------------------------------------

CutsceneList livingRoomTalk() {
  // The player's actor never walks, and the closing room change uses its position and direction,
  // 244, 48 and down. The player thus stands in the normal room just where the actor stood; move
  // one and the other must follow.
  return {
      cutscene_change_bgm("sfx_BGM_livingroom"),
      cutscene_character_creat(192, 72, kRight, "dianzhang"),
      cutscene_character_creat(244, 48, kDown, "player"),
      wait(0.5),
      walk("dianzhang", 145),
      arrive("dianzhang"),
      face("dianzhang", kUp),
      say("cutscene_livingroom_1_0_0"),
      wait(0.5),
      cutscene_room_change("room_livingroom_2F", 244, 48, kDown),
  };
}

// --- the evening tutorials ------------------------------------------------------------------

CutsceneList offWork() {
  // Three global flags, shared by the endings of both tutorial evenings. They go in ahead of the
  // room change, so they are already true when the next room opens.
  return {
      cutscene_change_global_variable("guideUI_offWork", Value(true)),
      cutscene_change_global_variable("guideUI_offWork_businessRegion", Value(true)),
      cutscene_change_global_variable("guideUI_offWork_myroom", Value(true)),
  };
}

// Takes a by value, so the caller's list changes only when the result is assigned back, as in l =
// append(l, ...). The steps of b are copied to the end in their order; an empty b leaves the list
// as it was. As a is a copy, b is never the list being grown, even in append(l, l).
CutsceneList append(CutsceneList a, const CutsceneList& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// One evening in two versions: the opening and the ending are common, and first picks the middle
// part. The choice is made while the table is built, not while the scene plays.
CutsceneList tutorialEvening(bool first) {
  // The hour is a decimal number, so 18.5 is half past six.
  CutsceneList l = {
      cutscene_change_gameTime(18.5),
      cutscene_change_bgm("sfx_BGM_cutScenrs_bartending_free"),
      cutscene_character_creat(116, 72, kDown, "player"),
      cutscene_character_creat(224, 64, kDown, "dianzhang"),
      wait(0.5),
  };
  // The longer version brings in the third actor. The camera step completes only when pan and zoom
  // are both done, so "nvzhu" is made once the view has settled on her entrance. The second pan
  // keeps zoom 0.6 and waits for the pan alone. The last one runs 6 seconds beside both walks and
  // brings the zoom back to 1; the arrives after it matter only if a walk takes longer.
  if (first) {
    l = append(l, {
                      face("dianzhang", kLeft),
                      say("cutscene_bartending_free_cutscene_0_0_0"),
                      cutscene_camera_movement(232, 134, 3, 0.6, 3),
                      cutscene_character_creat(260, 208, kUp, "nvzhu"),
                      walk("nvzhu", 151),
                      arrive("nvzhu"),
                      say("cutscene_bartending_free_cutscene_0_0_1"),
                      cutscene_camera_movement(232, 70, 2, 0.6, 2),
                      face("dianzhang", kDown),
                      say("cutscene_bartending_free_cutscene_0_0_2"),
                      walk("nvzhu", 152),
                      walk("dianzhang", 153),
                      cutscene_camera_movement(168, 98, 6, 1, 6),
                      arrive("nvzhu"),
                      arrive("dianzhang"),
                      face("dianzhang", kLeft),
                      face("nvzhu", kUp),
                      say("cutscene_bartending_free_cutscene_0_0_3"),
                  });
  } else {
    // No camera step here, so there is no zoom to undo. "nvzhu" is not made in this version; she
    // enters in tutorialAfterSecond.
    l = append(l, {
                      walk("dianzhang", 155),
                      arrive("dianzhang"),
                      face("dianzhang", kDown),
                      say("cutscene_bartending_free_cutscene_1_0_0"),
                  });
  }
  // Common to both versions, and it must stay last: the room change completes only in the new
  // room, so a step pushed after it would wait until then.
  l.push_back(wait(0.5));
  l.push_back(cutscene_room_change("room_beveragesShop_bartending_free", 160, 120, kUp));
  return l;
}

// Makes its actors anew instead of relying on those of tutorialEvening, and sets neither hour nor
// music. The third actor is destroyed only after her path has ended, so she walks out of the scene
// before vanishing; the 5 seconds after that are a plain pause of 300 frame units.
CutsceneList tutorialAfterFirst() {
  CutsceneList l = {
      cutscene_character_creat(116, 72, kDown, "player"),
      cutscene_character_creat(88, 72, kDown, "dianzhang"),
      cutscene_character_creat(88, 104, kUp, "nvzhu"),
      wait(0.5),
      say("cutscene_bartending_free_cutscene_0_1_0"),
      walk("nvzhu", 154),
      arrive("nvzhu"),
      cutscene_character_destroy("nvzhu"),
      wait(5),
  };
  l = append(l, offWork());
  l.push_back(cutscene_room_change("room_beveragesShop_0_preparation", 156, 64, kDown));
  return l;
}

// The third actor comes in from 260, 208 on path 151, as in the first evening. Paths are relative,
// so she takes the same route only because the starting point is the same as well.
CutsceneList tutorialAfterSecond() {
  // The view goes to the entrance first, then to 136, 62, next to where the manager stands at 136,
  // 64. The 6 second pan back has no walk beside it, so the list simply rests there until the zoom
  // is 1 again, and the last line comes after it.
  CutsceneList l = {
      cutscene_character_creat(116, 72, kDown, "player"),
      cutscene_character_creat(136, 64, kDown, "dianzhang"),
      wait(0.5),
      say("cutscene_bartending_free_cutscene_1_1_0"),
      cutscene_camera_movement(232, 134, 3, 0.6, 3),
      cutscene_character_creat(260, 208, kUp, "nvzhu"),
      walk("nvzhu", 151),
      arrive("nvzhu"),
      say("cutscene_bartending_free_cutscene_1_1_1"),
      cutscene_camera_movement(136, 62, 2, 0.6, 2),
      walk("nvzhu", 156),
      arrive("nvzhu"),
      face("nvzhu", kUp),
      say("cutscene_bartending_free_cutscene_1_1_2"),
      say("cutscene_bartending_free_cutscene_1_1_3"),
      cutscene_camera_movement(168, 98, 6, 1, 6),
      say("cutscene_bartending_free_cutscene_1_1_4"),
      wait(1),
  };
  l = append(l, offWork());
  l.push_back(cutscene_room_change("room_beveragesShop_0_preparation", 156, 64, kDown));
  return l;
}

// --- the guided first drink -------------------------------------------------------------------

constexpr const char* kStations[] = {"obj_cashRegister", "obj_ingredientsBox", "obj_sink", "obj_liquidMilk",
                                     "obj_liquidBlackTea"};

// Answers one step for each station, setting the flag on instance 0 of that object only. The cups
// are not among the stations: guidedFirstDrink switches obj_cups itself, at an earlier point. A
// station the room lacks costs a debug line and the remaining ones are still set.
CutsceneList stationsInteractive(bool on) {
  CutsceneList l;
  for (const char* s : kStations) l.push_back(cutscene_change_variable(s, 0, "InteractiveEvent", Value(on)));
  return l;
}

// Built in pieces because the station steps come from stationsInteractive: on once the cup is
// fetched, off after the hand-over. The two calls belong together; without the second, the flags
// would stay set for the rest of the scene.
CutsceneList guidedFirstDrink() {
  const std::string bubble = "obj_cutscene_draw_recipe", customer = "obj_cutscene_draw_recipe_customer";
  // The interaction scan is a toggle, so it is called once; a second call would undo it. In part 3
  // both set off together, and after 0.6 seconds, about 18 pixels, the player is stopped for a
  // line while the manager gets no stop. Continuing resumes the stored path and speed, so the
  // later arrive still waits for path 163; a new walk would start the path over from the halting
  // point.
  CutsceneList l = {
      // 1. The player plays a customer; the stations light up as the manager passes them.
      cutscene_character_creat(144, 108, kUp, "player"),
      cutscene_character_creat(224, 64, kDown, "dianzhang"),
      cutscene_character_collision("dianzhang"),
      wait(0.5),
      say("cutscene_bartending_free_cutscene_2_0_0"),
      // 2. The order.
      walk("player", 161),
      arrive("player"),
      face("player", kUp),
      cutscene_draw_recipe("player", customer, "spr_menu_milktea_Boba"),
      cutscene_change_variable("obj_cups", 0, "InteractiveEvent", Value(true)),
      say("cutscene_bartending_free_cutscene_2_0_1"),
      // 3. A cup.
      walk("dianzhang", 162),
      walk("player", 163),
      wait(0.6),
      cutscene_character_stop("player"),
      say("cutscene_bartending_free_cutscene_2_0_2"),
      cutscene_character_continue("player"),
      arrive("dianzhang"),
      arrive("player"),
      face("player", kUp),
      face("dianzhang", kUp),
      cutscene_play_sound("sfx_beveragesShop_get", 10, false),
      cutscene_change_variable("obj_cups", 0, "InteractiveEvent", Value(false)),
      cutscene_draw_recipe("dianzhang", bubble, "spr_menu_plasticCup"),
  };
  l = append(l, stationsInteractive(true));
  // Each stop follows one order: walk, arrive, face the station, sound, new bubble, line. The
  // bubble shows the drink so far, from the cup to the finished milk tea, so it changes only after
  // she has reached the station. At the counter the select flag is raised for one line and lowered
  // again, and the sprite name "-4" hides both bubbles.
  l = append(l, {
                    // 4. Station to station.
                    face("dianzhang", kDown),
                    say("cutscene_bartending_free_cutscene_2_0_3"),
                    walk("dianzhang", 164),
                    arrive("dianzhang"),
                    face("dianzhang", kUp),
                    cutscene_play_sound("sfx_beveragesShop_get_ingredients", 10, false),
                    cutscene_draw_recipe("dianzhang", bubble, "spr_menu_plasticCup_boba"),
                    say("cutscene_bartending_free_cutscene_2_0_4"),
                    walk("dianzhang", 165),
                    arrive("dianzhang"),
                    face("dianzhang", kUp),
                    cutscene_play_sound("sfx_beveragesShop_get_liquid", 10, false),
                    cutscene_draw_recipe("dianzhang", bubble, "spr_menu_plasticCup_boba_milk"),
                    say("cutscene_bartending_free_cutscene_2_0_5"),
                    walk("dianzhang", 166),
                    arrive("dianzhang"),
                    face("dianzhang", kUp),
                    cutscene_play_sound("sfx_beveragesShop_get_liquid", 10, false),
                    cutscene_draw_recipe("dianzhang", bubble, "spr_menu_milktea_Boba"),
                    say("cutscene_bartending_free_cutscene_2_0_6"),
                    face("dianzhang", kDown),
                    say("cutscene_bartending_free_cutscene_2_0_7"),
                    // 5. The hand-over at the counter.
                    walk("dianzhang", 167),
                    arrive("dianzhang"),
                    face("dianzhang", kDown),
                    cutscene_change_variable("obj_cutscene_npc", 0, "select", Value(true)),
                    say("cutscene_bartending_free_cutscene_2_0_8"),
                    cutscene_play_sound("sfx_beveragesShop_checkout", 10, false),
                    cutscene_change_variable("obj_cutscene_npc", 0, "select", Value(false)),
                    cutscene_draw_recipe("player", customer, "-4"),
                    cutscene_draw_recipe("dianzhang", bubble, "-4"),
                });
  l = append(l, stationsInteractive(false));
  // The trigger is cleared before the guide is made, not after, so that a trigger set from the
  // guide's creation onwards is not wiped and an older one cannot end the wait early.
  l = append(l, {
                    // 6. The cards, then the back room.
                    say("cutscene_bartending_free_cutscene_2_0_9"),
                    wait(2),
                    cutscene_trigger_set(),
                    cutscene_instance_creat(0, 0, 0, "guide", "obj_cutscene_guide"),
                    cutscene_trigger_wait(),
                    wait(2),
                    cutscene_room_change("room_beveragesShop_0_preparation", 156, 64, kDown),
                });
  return l;
}

}  // namespace

// Each call builds every list afresh and hands the table over by value. Within a group the first
// key is the cutscene number and the second the part, so "0_4" is part 4 of cutscene 0. A renamed
// key must be changed wherever it is looked up, as nothing here checks it.
CutsceneTable buildCutsceneTable() {
  CutsceneTable t;
  CutsceneGroup& opening = t["opening"];
  opening["0"] = {{"0_0", trainStation()},       {"0_1", busStation()},          {"0_2", businessRegion()},
                  {"0_3", shopTour()},           {"0_4", livingRoomDownstairs()}, {"0_5", livingRoomUpstairs()}};
  opening["1"] = {{"1_0", livingRoomTalk()}};
  // This local name hides the C library function free for the rest of the function.
  CutsceneGroup& free = t["bartending_free"];
  // The two evenings pair up the same way: an evening that leaves for the bartending room, then
  // the list that follows it, with the flag choosing the version for each number.
  free["0"] = {{"0_0", tutorialEvening(true)}, {"0_1", tutorialAfterFirst()}};
  free["1"] = {{"1_0", tutorialEvening(false)}, {"1_1", tutorialAfterSecond()}};
  free["2"] = {{"2_0", guidedFirstDrink()}};
  return t;
}

}  // namespace fw::game
