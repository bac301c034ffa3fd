/*
 * Sets the preparation room up for a visit and gives back on leaving what it took. The daylight
 * object, the camera target and the clock outlast this controller, so what create and the first
 * step change, roomEnd has to restore. create and roomEnd both ask guideHolds, so the clock
 * restarts only if the guide's flags still hold at that moment.
 */
#include "game/shop/preparation/obj_beveragesShop_controller_preparation.hpp"

#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/display/o_vorn_cam.hpp"
#include "game/core/display/obj_cameraFollow_player.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/core/globals.hpp"
#include "game/shop/business/obj_furniture_beveragesShop.hpp"
#include "game/story/story_globals.hpp"
#include "game/town/exits/obj_roomchage.hpp"

namespace fw::game {

namespace {

constexpr double kViewX = 8, kViewY = 8;

void setDayLight(bool on) {
  const int lighting = keptObject<"obj_lighting">();
  if (lighting < 0) return;
  if (on) rt().activateObject(lighting);
  else rt().deactivateObject(lighting);
}

void fixView() {
  if (Camera* c = rt().camera(coreGlobal.vorn_cam)) {
    c->x = kViewX;
    c->y = kViewY;
  }
}

}  // namespace

bool obj_beveragesShop_controller_preparation::guideHolds() {
  return storyGlobal.guide && !storyGlobal.guideUI_offWork;
}

void obj_beveragesShop_controller_preparation::create() {
  buildShopFurniture();
  init = deactivate = toBartending = false;
  if (guideHolds()) {
    rt().destroyObject(obj_roomchage::objectIndex());
    coreGlobal.timeFlow = false;
  }
}

void obj_beveragesShop_controller_preparation::step() {
  if (!deactivate) {
    deactivate = true;
    setDayLight(false);
    fixView();
    coreGlobal._current_target = Value(-4);
    rt().each<o_vorn_cam>([](o_vorn_cam& cam) { cam._target = Value(-4); });
    fixView();
  }
  // Waits for the wipe to be gone, which may be many steps after the block above. init is set even
  // when no line is due, so guide flags changing later in the visit open nothing.
  if (!init && !rt().exists<obj_transition>()) {
    init = true;
    // At most one line per visit: the second waits for the next one, because init is already true.
    if (storyGlobal.guide && !storyGlobal.guideUI_beveragesShop_1) {
      openDialogueBox("BeveragesShop_manager_firstday7");
      storyGlobal.guideUI_beveragesShop_1 = true;
    } else if (storyGlobal.guide && !storyGlobal.guideUI_beveragesShop_2) {
      openDialogueBox("BeveragesShop_manager_firstday13");
      storyGlobal.guideUI_beveragesShop_2 = true;
    }
  }
}

void obj_beveragesShop_controller_preparation::roomEnd() {
  setDayLight(true);
  if (!toBartending) {
    coreGlobal._current_target = Value(static_cast<double>(obj_cameraFollow_player::objectIndex()));
    coreGlobal._cam_mode = "SMOOTH_TO_TARGET";
  }
  if (guideHolds()) coreGlobal.timeFlow = true;
}

}  // namespace fw::game
