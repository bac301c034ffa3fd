/*
 * Runs the end of a day as one fixed sequence, mixing core steps on the shared globals with hooks
 * that other modules fill through dayEndHooks().
 */
#include "game/core/game/day_end.hpp"

#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/events/trigger_events.hpp"
#include "game/core/globals.hpp"
#include "game/core/persistence/save_game.hpp"

namespace fw::game {

DayEndHooks& dayEndHooks() {
  static DayEndHooks h;
  return h;
}

void clearLightingPhases() {
  Runtime* r = Runtime::currentPtr();
  if (!r) return;
  const int lighting = keptObject<"obj_lighting">();
  // A negative index means there is no such object to match.
  if (lighting < 0) return;
  // Deactivated controllers too: the lighting is switched off in some rooms but keeps living.
  for (const Instance* in : r->liveInstances())
    if (in->isA(lighting))
      for (const char* flag : {"part_morning", "part_daytime", "part_dusk", "part_evening"})
        const_cast<Instance*>(in)->setVar(flag, false);
}

void dayEnd() {
  DayEndHooks& h = dayEndHooks();
  // Calling an empty std::function throws, hence the test.
  auto run = [](const std::function<void()>& f) {
    if (f) f();
  };
  postTriggerEvent("dayEnd");
  run(h.processingFirstHalf);
  // 6 * 3600 seconds, which is 06:00.
  coreGlobal.GameTime = 21600;
  coreGlobal.timeFlow = true;
  coreGlobal.GameDays += 1;
  run(h.guideFlags);
  if (h.lightingPhases)
    h.lightingPhases();
  else
    clearLightingPhases();
  run(h.farming);
  run(h.processingSecondHalf);
  run(h.resources);
  // The save follows the hooks above, so it comes after their changes and before the townsfolk
  // hook runs.
  save_game();
  run(h.townsfolk);
}

}  // namespace fw::game
