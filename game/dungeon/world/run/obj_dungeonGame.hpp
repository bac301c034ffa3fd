#pragma once
// obj_dungeonGame: the night's run controller, the one instance room_Dungeon places (depth
// -9999). It owns the run's bookkeeping from the room's start to its end.
//
//   create      the wall layers, knock-back immunity 2 s, the run clock and the counters
//               from 0, the bullet modifiers from the passive skills, the camera anchor on
//               the dungeon player, the day clock stopped, the four control hints on, the
//               dungeon's touch layout
//   step        (also while paused) first step: the town player and the day-night light
//               off, the camera (back) on its anchor and the anchor on the dungeon player,
//               the money counter on souls; a night with no floor or no player on it ends
//               (once the wipe that brought it is gone: home, with a message saying the
//               night's map could not be read); the first step a dungeon player exists:
//               the camera on it; the hit-stop countdown; the run clock unless paused; the
//               day-1 and day-2 guides once per start of the game
//   GUI draw    the four control hints right to left, or after the first gate passage the
//               bullet-switch hint alone
//   room end    the light back on, the camera anchor back on the town player, the counter
//               on money, the walking touch layout; the town player kept from before the
//               run is dropped, so home holds one fresh player with no lock held
//
// Hit-stop: game_pause_timer(s) pauses the game and counts s x 60 frame units; the step
// that finds the count at 0 or below releases it. Modal windows hold the countdown while
// open (holdTimedPause in contracts/services.hpp) and set it back as they found it; a
// window that closes over a count that ran out but was never released releases it.
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "game/core/contracts/services.hpp"

namespace fw::game {

class obj_dungeonGame : public Instance {
  FW_OBJECT(obj_dungeonGame, Instance)
 public:
  FW_FIELD(double, pauseTimer, 0);      // frame units left of a hit-stop
  FW_FIELD(bool, pauseTimerOn, false);  // the countdown runs
  FW_FIELD(bool, hud, true);            // the four control hints show (a gate passage clears it)
  FW_FIELD(bool, deactivate, false);    // the first step's hand-over is done
  FW_FIELD(bool, cameraSet, false);     // the camera has been placed on the dungeon player
  // Cleared while a room's skill cards are open, set again by their choice; the menu keys
  // themselves follow the game manager's pauseable.
  FW_FIELD(bool, pauseable, true);

  void create() override;
  void step() override;
  void draw() override {}
  void drawGui() override;
  void roomEnd() override;

 private:
  bool cameraOnFloor_ = false;  // the view was placed on the first room while no player stands there
  bool nightUnusable_ = false;  // no floor, or no player on it: the night ends
  bool leaving_ = false;        // the trip home of an unusable night has started
};

// Starts a hit-stop of that many seconds on the run controller, replacing what is left of a
// running one; nothing without a controller.
void game_pause_timer(double seconds);
// Whether the game is paused; the caller's animation holds while it is (speed 0, else 1).
bool game_pause(Instance& self);

// The hooks modal windows use (see above).
TimedPauseHold dungeon_hold_timed_pause();
void dungeon_resume_timed_pause(const TimedPauseHold& hold);

}  // namespace fw::game
