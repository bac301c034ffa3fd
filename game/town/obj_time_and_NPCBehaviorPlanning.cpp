/*
 * Keeps the day clock, chooses the outdoor music from it and picks daily text nodes for townsfolk.
 * The clock gets its starting values at creation, before the saved ones are read. A pause stops
 * both the music check and the clock, while timeFlow stops the clock alone.
 */
#include "game/core/persistence/saved_values.hpp"
#include "game/town/obj_time_and_NPCBehaviorPlanning.hpp"

#include <algorithm>

#include "engine/runtime/runtime.hpp"
#include "game/core/audio/obj_bgm.hpp"
#include "game/core/audio/sound_system.hpp"
#include "game/core/game/random_streams.hpp"
#include "game/core/globals.hpp"
#include "game/core/persistence/save_file.hpp"
#include "game/town/town_globals.hpp"

namespace fw::game {

void obj_time_and_NPCBehaviorPlanning::create() {
  coreGlobal.GameTime = kDayStart;
  coreGlobal.timeSpd = 1.43;
  coreGlobal.timeFlow = true;
  readSavedValues(*coreGlobal.Save, SaveReader::DayClock);  // the day count, the day's lines
}

void obj_time_and_NPCBehaviorPlanning::step() {
  if (coreGlobal.gamePause) return;
  // The outdoor rooms play the town's day track until 19:00, then its night track.
  static const char* outdoors[] = {"room_neighborhood", "room_businessRegion", "room_lakeside", "room_resort"};
  const std::string& room = runtime().roomName();
  for (const char* r : outdoors)
    if (room == r) {
      const char* track = coreGlobal.GameTime >= 68400 ? "sfx_BGM_townNight" : "sfx_BGM_townDaytime";
      // Requests a change only when the track differs, not on every step.
      if (coreGlobal.currentBGM != soundIndex(track)) bgm_change(track);
    }
  // The cap makes an advance of 1.43 from 93599 end at 93600, not 93600.43.
  if (coreGlobal.timeFlow) coreGlobal.GameTime = std::min(kDayStop, coreGlobal.GameTime + coreGlobal.timeSpd * coreGlobal.Delta_time);
}

void npc_textNode_change(const std::string& npcId, const std::string& field, int n) {
  // A negative n is raised to 0, which leaves only the "_daily_0" node.
  std::string node = npcId + "_daily_" + std::to_string(rng(Stream::Townsfolk).irandom(std::max(0, n)));
  Value person = townGlobal.NPCMap.get(npcId);
  if (person.isRecord()) person.rec().set(field, node);
  if (townGlobal.NPC_dailyText.isRecord()) townGlobal.NPC_dailyText.rec().set(npcId, node);
}

}  // namespace fw::game
