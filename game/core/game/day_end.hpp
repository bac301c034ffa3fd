#pragma once
// dayEnd: the end of a day, in this order: the quest trigger "dayEnd"; the first half of
// the processing timers; the clock back to 06:00 and running; the day counter plus one;
// the day's guide flags cleared; the lighting's day-phase flags cleared; the farming day
// end; the second half of the processing timers; the resource regrowth timers; the save;
// the townsfolk rebuilt for the new day.
//
// The stages that belong to a subsystem are hooks its module fills when it registers; the
// order is kept here, so no subsystem needs to know another's place.
#include <functional>

namespace fw::game {

void dayEnd();

// Each runs at its place in the order above; an empty hook does nothing, except the
// lighting's: without one, the day-phase flags of every obj_lighting are cleared by name.
struct DayEndHooks {
  std::function<void()> processingFirstHalf, guideFlags, lightingPhases, farming, processingSecondHalf,
      resources, townsfolk;
};
DayEndHooks& dayEndHooks();

// The four day-phase flags (part_morning, part_daytime, part_dusk, part_evening) of every
// obj_lighting, deactivated ones included, set false.
void clearLightingPhases();

}  // namespace fw::game
