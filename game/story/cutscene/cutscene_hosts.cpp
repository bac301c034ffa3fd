#include "game/story/cutscene/cutscene_hosts.hpp"

// Sections: the host's three events, the bus stop's rule, the shop's floor and evening, the
// living room's day end, the cutscene exit, the trigger area, the way back.

#include "engine/collision/geometry.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/entity/town_player.hpp"
#include "game/core/game/day_end.hpp"
#include "game/core/game/obj_game.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/core/globals.hpp"
#include "game/story/cutscene/cutscene_tables.hpp"
#include "game/story/cutscene/obj_cutscene.hpp"
#include "game/story/story_globals.hpp"
#include "game/town/npc/obj_time_and_NPCBehaviorPlanning.hpp"
#include "game/town/player/obj_player.hpp"
#include "game/ui/ui_globals.hpp"

namespace fw::game {

namespace {

ArrivalRecord& lastArrival() {
  static ArrivalRecord r;
  return r;
}
ArrivalRecord& beforeLast() {
  static ArrivalRecord r;
  return r;
}

void setLight(Runtime& r, bool on) {
  const int light = keptAsset<AssetKind::Object, "obj_lighting">();
  if (light < 0) return;
  if (on)
    r.activateObject(light);
  else
    r.deactivateObject(light);
}

void setPauseable(Runtime& r, bool on) {
  if (auto* g = r.first<obj_game>()) g->pauseable = on;
}

}  // namespace

// --- the way back ---------------------------------------------------------------------------

void noteRoomArrival(Runtime& r) {
  if (r.room() == lastArrival().room) return;
  beforeLast() = lastArrival();
  // The trip's arrival point: the player is placed there in this same room start.
  ArrivalRecord now;
  now.room = r.room();
  now.x = coreGlobal.target_x;
  now.y = coreGlobal.target_y;
  now.direction = coreGlobal.target_direction;
  lastArrival() = now;
}

const ArrivalRecord& previousArrival() { return beforeLast(); }

// --- the host -------------------------------------------------------------------------------

void par_cutscene_host::create() {
  beforeCreate();
  init = false;
  coreGlobal.timeFlow = false;
  Runtime& r = runtime();
  setPauseable(r, false);
  if (hidesChineseOnly())
    if (const int layer = r.layer_get_id("ChineseOnly"); layer >= 0) r.layer_set_visible(layer, false);
}

void par_cutscene_host::step() {
  if (init) return;
  init = true;
  Runtime& r = runtime();
  if (hidesPlayer()) r.deactivateObject(obj_player::objectIndex());
  if (hidesLight()) setLight(r, false);
  uiGlobal.HUD = false;
  if (hidesTaskbar()) uiGlobal.HUD_taskbar = false;
  if (storyGlobal.cutScenrs_current.empty()) {
    // Only a plain exit leads here with nothing loaded: back the way the player came.
    const ArrivalRecord& back = previousArrival();
    log::debugf("{}: no cutscene step loaded; back to room {}", object_name(), back.room);
    if (r.roomDef(back.room) && back.room != r.room()) {
      coreGlobal.target_room = back.room;
      coreGlobal.target_x = back.x;
      coreGlobal.target_y = back.y;
      coreGlobal.target_direction = back.direction;
      createTransition();
    }
    return;
  }
  if (obj_cutscene* c = cutscene_creat(storyGlobal.cutScenrs_current.front())) cutscene = c->id();
}

void par_cutscene_host::roomEnd() {
  Runtime& r = runtime();
  r.activateObject(obj_player::objectIndex());
  if (hidesLight()) setLight(r, true);
  if (!storyGlobal.cutScenrs_current.empty() && init && cutscene && dropsStep())
    storyGlobal.cutScenrs_current.erase(storyGlobal.cutScenrs_current.begin());
  uiGlobal.HUD = true;
  if (hidesTaskbar()) uiGlobal.HUD_taskbar = true;
  coreGlobal.timeFlow = true;
  setPauseable(r, true);
  afterRoomEnd();
}

// The step is consumed only by a visit in which the trigger area fired; a runner already gone
// counts as one that never got its signal.
bool obj_busStation_cutScenes::dropsStep() const {
  const auto* c = runtime().get<obj_cutscene>(cutscene);
  return c && c->trigger;
}

// --- the shop ------------------------------------------------------------------------------

std::function<int()>& cutsceneShopFurniture() {
  static std::function<int()> build;
  return build;
}

void obj_beveragesShop_cutScenes::beforeCreate() {
  Runtime& r = runtime();
  if (auto& build = cutsceneShopFurniture())
    build();
  else
    log::debug("shop cutscene room: no shop furniture to lay out; the floor stays bare");
  // The view stands still unless a camera action of the step moves it.
  coreGlobal._current_target = Value(-4);
  if (Instance* cam = r.find(r.instance_find(keptAsset<AssetKind::Object, "o_vorn_cam">())))
    cam->setVar("_target", Value(-4));
  if (Camera* c = r.camera(coreGlobal.vorn_cam)) {
    c->x = 8;
    c->y = 8;
  }
}

void obj_beveragesShop_cutScenes::afterRoomEnd() {
  // After an evening tutorial the townsfolk start their evening from its first step.
  if (storyGlobal.guideUI_offWork) buildTownsfolkEvening();
}

// --- the living room --------------------------------------------------------------------------

bool obj_livingRoom_cutScenes::hidesChineseOnly() const {
  return runtime().roomName() == "room_livingroom_2F_cutScenes";
}

void obj_livingRoom_cutScenes::afterRoomEnd() {
  // Day 0 ends upstairs, as the arrival's last step leaves for the first morning.
  if (coreGlobal.GameDays == 0 && runtime().roomName() == "room_livingroom_2F_cutScenes") dayEnd();
}

// --- the cutscene exit ----------------------------------------------------------------------

void obj_roomchage_cutscene::step() {
  Runtime& r = runtime();
  if (r.exists<obj_transition>()) return;
  Instance* p = playerInside();
  if (!p) return;
  get_cutscene(key, index);
  coreGlobal.target_room = room();
  coreGlobal.target_x = 0;
  coreGlobal.target_y = 0;
  coreGlobal.target_direction = townPlayerFacing(*p);
  createTransition();
}

// --- the trigger area -----------------------------------------------------------------------

void obj_cutscene_trigger::step() {
  Runtime& r = runtime();
  const collision::Box area{x, y, x + width - 1, y + height - 1};
  bool fired = false;
  r.each<obj_player>([&](obj_player& p) {
    if (fired || p.localImage != 0) return;
    if (collision::boxesOverlap(area, townPlayerBox(p))) fired = true;
  });
  if (!fired) return;
  r.each<obj_cutscene>([](obj_cutscene& c) { c.trigger = true; });
  instance_destroy();
}

}  // namespace fw::game
