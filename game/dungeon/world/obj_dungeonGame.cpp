/*
 * Runs a timed pause as a countdown in frame units, lifting it before the run clock advances, so
 * the step that ends a pause already counts toward the run. The hold and resume pair switches that
 * countdown off and back on by instance id, and pauseTimer keeps its remainder meanwhile.
 */
#include "game/dungeon/world/obj_dungeonGame.hpp"

#include "engine/runtime/runtime.hpp"
#include "game/core/globals.hpp"
#include "game/dungeon/dungeon_globals.hpp"

namespace fw::game {

void obj_dungeonGame::create() {
  coreGlobal.timeFlow = false;
  dungeonGlobal.GameTime_dungeon = 0;
}

void obj_dungeonGame::step() {
  if (pauseTimerOn) {
    if (pauseTimer > 0) {
      // A pause of 0.5 s starts at 30; with Delta_time 1, thirty steps bring it to 0 and the
      // thirty-first lifts it.
      pauseTimer -= coreGlobal.Delta_time;
    } else {
      pauseTimerOn = false;
      coreGlobal.gamePause = false;
    }
  }
  if (!coreGlobal.gamePause) dungeonGlobal.GameTime_dungeon += coreGlobal.Delta_time / 60;
}

void game_pause_timer(double seconds) {
  auto* c = rt().first<obj_dungeonGame>();
  if (!c) return;
  coreGlobal.gamePause = true;
  c->pauseTimerOn = true;
  c->pauseTimer = seconds * 60;
}

TimedPauseHold dungeon_hold_timed_pause() {
  TimedPauseHold hold;
  rt().each<obj_dungeonGame>([&](obj_dungeonGame& c) {
    hold.pauseTimerOn.emplace_back(c.id(), c.pauseTimerOn);
    c.pauseTimerOn = false;
  });
  return hold;
}

void dungeon_resume_timed_pause(const TimedPauseHold& hold) {
  for (const auto& [id, on] : hold.pauseTimerOn)
    if (auto* c = rt().get<obj_dungeonGame>(id)) c->pauseTimerOn = on;
}

}  // namespace fw::game
