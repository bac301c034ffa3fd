/*
 * Ends the boss once its health is gone, announcing the defeat and leaving the floor's exit at its
 * starting point.
 */
#include "game/dungeon/enemies/obj_boss_stamp.hpp"

#include "engine/core/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/events/trigger_events.hpp"
#include "game/dungeon/dungeon_globals.hpp"

namespace fw::game {

void obj_boss_stamp::step() {
  if (Health <= 0) event_dead();
}

void obj_boss_stamp::event_dead() {
  if (dead_) return;
  // Set before the posting, so another call made during it returns at once and no second exit
  // appears.
  dead_ = true;
  dungeonGlobal.defeatBoss = 1;
  postTriggerEvent("globalVariable");
  Runtime& r = runtime();
  const int exit = objects().findQuiet("obj_export");
  if (exit >= 0)
    r.instance_create_layer(xstart, ystart, "Instances", exit);
  else
    log::debug("obj_boss_stamp: no dungeon exit object (obj_export) to leave behind");
  instance_destroy();
}

}  // namespace fw::game
