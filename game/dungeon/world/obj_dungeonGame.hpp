#pragma once
// obj_dungeonGame: the dungeon's controller, placed in room_Dungeon. For now it keeps the
// night's clocks: it stops the day clock, counts the run clock while the game runs, and
// counts down the timed pause (a hit-stop) that game_pause_timer starts.
//
//   create  the day clock stopped (timeFlow false), the run clock from 0
//   step    timed pause: while pauseTimerOn, pauseTimer falls by the frame-time factor while
//           above 0; once it is not, the switch goes off and the game runs again. Then the
//           run clock grows by the frame-time factor / 60 in a step the game is not paused.
//
// Modal windows hold the countdown while open (holdTimedPause in contracts/services.hpp,
// filled by the dungeon module) and set each switch back as they found it when they close:
// a countdown that ran out in the step a window opened is still lifted after it closes.
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "game/core/contracts/services.hpp"

namespace fw::game {

class obj_dungeonGame : public Instance {
  FW_OBJECT(obj_dungeonGame, Instance)
 public:
  FW_FIELD(double, pauseTimer, 0);  // frame units left of a timed pause
  FW_FIELD(bool, pauseTimerOn, false);  // the countdown runs

  void create() override;
  void step() override;
  void draw() override {}
};

// A timed pause of the given length on the dungeon controller (none: nothing happens).
void game_pause_timer(double seconds);

// The hooks modal windows use (see above).
TimedPauseHold dungeon_hold_timed_pause();
void dungeon_resume_timed_pause(const TimedPauseHold& hold);

}  // namespace fw::game
