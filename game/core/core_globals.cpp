/*
 * Holds the one CoreGlobals object and exposes part of its state by name to a VarRegistry. The
 * bindings work on the members' addresses, so the object has to stay in place; the core module
 * resets it by assigning over it.
 */
#include "game/core/core_globals.hpp"

namespace fw::game {

CoreGlobals coreGlobal;

namespace {
// InstanceId needs its own getter and setter, which pass the id through a real number. Both
// lambdas keep f, so the field must outlive the registry's use of them.
void bindId(VarRegistry& r, const char* name, InstanceId* f) {
  r.bindCustom(
      name, [f] { return Value(f->real()); },
      [f](const Value& v) {
        // A value that is not a number is refused and the old id stays.
        if (!v.isNumber()) return false;
        *f = InstanceId::fromReal(v.real());
        return true;
      });
}
}  // namespace

void CoreGlobals::bind(VarRegistry& r) {
  r.bind("SaveFileName", &SaveFileName);
  r.bind("DunRoomData", &DunRoomData);
  r.bind("Delta_time", &Delta_time);
  r.bind("Shortcut", &Shortcut);
  r.bind("gamePause", &gamePause);
  r.bind("GameTime", &GameTime);
  r.bind("timeSpd", &timeSpd);
  r.bind("timeFlow", &timeFlow);
  bindId(r, "cameraFollow", &cameraFollow);
  r.bind("target_room", &target_room);
  r.bind("target_x", &target_x);
  r.bind("target_y", &target_y);
  r.bind("target_direction", &target_direction);
  r.bind("vorn_cam", &vorn_cam);
  r.bind("_current_target", &_current_target);
  r.bind("_cam_mode", &_cam_mode);
  r.bind("_cam_X", &_cam_X);
  r.bind("_cam_Y", &_cam_Y);
  r.bind("_cam_W", &_cam_W);
  r.bind("_cam_H", &_cam_H);
  r.bind("_fullscreen", &_fullscreen);
  r.bind("_res_multply", &_res_multply);
  r.bind("_v_multply", &_v_multply);
  r.bind("_gui_divider", &_gui_divider);
  r.bind("_gui_W", &_gui_W);
  r.bind("_gui_H", &_gui_H);
  r.bind("currentBGM", &currentBGM);
  r.bind("lastBGM", &lastBGM);
  r.bind("Font", &Font);
  r.bind("dialogueFileName", &dialogueFileName);
}

}  // namespace fw::game
