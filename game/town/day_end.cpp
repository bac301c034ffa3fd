/*
 * Closes a day and opens the next in one fixed sequence of hooks around the reset of the clock and
 * guide flags. The save call follows the reset, so it sees the new day number and 06:00.
 */
#include "game/town/day_end.hpp"

#include "game/core/globals.hpp"
#include "game/core/persistence/save_game.hpp"
#include "game/story/quest/trigger_events.hpp"

namespace fw::game {

DayEndHooks& dayEndHooks() {
  static DayEndHooks h;
  return h;
}

void dayEnd() {
  DayEndHooks& h = dayEndHooks();
  // A hook nobody has set is skipped.
  auto run = [](const std::function<void()>& f) {
    if (f) f();
  };
  postTriggerEvent("dayEnd");
  run(h.processingFirstHalf);
  global.GameTime = 21600;
  global.timeFlow = true;
  global.GameDays += 1;
  global.guideUI_offWork = false;
  global.guideUI_talked_preparation = false;
  global.guideUI_talked = false;
  global.guide = false;
  global.guide_startBusiness = false;
  run(h.lightingPhases);
  run(h.farming);
  run(h.processingSecondHalf);
  run(h.resources);
  save_game();
  run(h.townsfolk);
}

}  // namespace fw::game
