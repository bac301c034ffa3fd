#include "game/town/clock/day_clock.hpp"

#include "engine/input/devices.hpp"
#include "engine/input/keycodes.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/audio/obj_bgm.hpp"
#include "game/core/audio/sound_system.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/globals.hpp"
#include "game/ui/hud/obj_HUD.hpp"

namespace fw::game {

namespace {

bool outdoors(const std::string& room) {
  return room == "room_neighborhood" || room == "room_businessRegion" || room == "room_lakeside" ||
         room == "room_resort";
}

// The HUD's item bar works again at the cap (a tool may have switched it off).
void activateHud(Runtime& rt) {
  if (const int hud = obj_HUD::objectIndex(); hud >= 0)
    rt.forEach(hud, [](Instance& h) { static_cast<obj_HUD&>(h).activation = true; });
}

}  // namespace

void dayClockStart() {
  coreGlobal.GameTime = kDayStart;
  coreGlobal.timeSpd = 1.43;
  coreGlobal.timeFlow = true;
}

bool dayClockStep(Runtime& rt) {
  if (coreGlobal.gamePause) return false;
  if (coreGlobal.timeFlow && coreGlobal.GameTime < kDayCap)
    coreGlobal.GameTime += coreGlobal.timeSpd * coreGlobal.Delta_time;
  if (services().processingTimerListen) services().processingTimerListen();
  const std::string& room = rt.roomName();
  if (outdoors(room))
    bgm_change(keptSoundAt(coreGlobal.GameTime >= kNightMusic ? "sfx_BGM_townNight" : "sfx_BGM_townDaytime"));
  // The night's floor, and the rooms that stand the earlier floor generators
  // (room_Dungeon_old ... _old4), keep the player once the day is over.
  if (coreGlobal.GameTime >= kDayCap && room.rfind("room_Dungeon", 0) != 0) {
    activateHud(rt);
    if (services().enterDungeon) services().enterDungeon();
  }
  return true;
}

void dayClockKeys() {
  if (!coreGlobal.Shortcut) return;
  input::Devices* dev = input::Devices::currentPtr();
  if (!dev) return;
  const input::Keyboard& kb = dev->keyboard();
  if (kb.held(input::vk::letter('K')) && coreGlobal.GameTime < kDayCap) coreGlobal.GameTime += 60;
  if (kb.pressed(input::vk::letter('L')) && coreGlobal.GameTime < kDayCap) coreGlobal.GameTime += 3600;
}

}  // namespace fw::game
