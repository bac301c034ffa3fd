#include "game/core/game/day_end.hpp"

#include "game/core/events/trigger_events.hpp"
#include "game/core/globals.hpp"
#include "game/core/persistence/save_game.hpp"

namespace fw::game {

DayEndHooks& dayEndHooks() {
  static DayEndHooks h;
  return h;
}

void dayEnd() {
  DayEndHooks& h = dayEndHooks();
  auto run = [](const std::function<void()>& f) {
    if (f) f();
  };
  postTriggerEvent("dayEnd");
  run(h.processingFirstHalf);
  coreGlobal.GameTime = 21600;
  coreGlobal.timeFlow = true;
  coreGlobal.GameDays += 1;
  run(h.guideFlags);
  run(h.lightingPhases);
  run(h.farming);
  run(h.processingSecondHalf);
  run(h.resources);
  save_game();
  run(h.townsfolk);
}

}  // namespace fw::game
