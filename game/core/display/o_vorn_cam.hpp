#pragma once
// o_vorn_cam: the camera of the whole run, and the display behind it. One instance is placed
// on the title after the settings document exists; it is persistent, and view 0 of every
// room shows its view camera coreGlobal.vorn_cam.
//
// Events (o_vorn_cam.cpp: the camera; o_vorn_cam_display.cpp: the display):
//   create       globals from the settings, display prepared (render surface, port,
//                interface size, multiplier limit), view camera made and bound, start block
//   step         F11; settle watch; [paused: stop] view binding; follow the target by the
//                mode; clamp to the room and the display limits; publish the view
//                rectangle; decaying sine shake; place the view camera
//   alarm 0      apply: the changed full-screen flag, multiplier, interface divider and
//                target take effect; update block
//   alarm 3      the window is centred on the display
//   room start   view 0 bound; the view centred on the target at once
//   draw GUI end black bars over the display's margins in full screen (letterbox)
//
// Steering from other parts: write coreGlobal._current_target (taken over six steps after the
// last step at which it still equalled _target; write _target too for the next step),
// coreGlobal._cam_mode, zoom_cutscene, _freedom, or the position of coreGlobal.vorn_cam; shake with
// cream_shake(). Read the view rectangle from coreGlobal._cam_X/_Y/_W/_H.
#include <limits>
#include <string>

#include "engine/core/value.hpp"
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "game/core/display/display_metrics.hpp"
#include "game/core/globals.hpp"

namespace fw::game {

class DisplayBackend;

// A camera target that carries the zoom it wants (a cutscene's anchor): followed, the camera
// takes that zoom each step.
class CameraZoomAnchor {
 public:
  virtual double anchorZoom() const = 0;

 protected:
  ~CameraZoomAnchor() = default;
};

class o_vorn_cam : public Instance {
  FW_OBJECT(o_vorn_cam, Instance)
 public:
  o_vorn_cam();
  void create() override;
  void step() override;
  void alarmEvent(int n) override;
  void roomStart() override;
  void cleanUp() override;
  void drawGuiEnd() override;

  // Sets the shake strength in world pixels (3, 4 and 5 are used); it decays by
  // shakeStrSpd per frame unit.
  void cream_shake(double strength) { shakeStr = strength; }

  // --- per-instance settings (before create) ---
  FW_FIELD(Value, k_TARGET_def);  // obj_cameraFollow_player
  FW_FIELD(std::string, k_CAMERA_MODE_def, "SMOOTH_TO_TARGET");
  FW_FIELD(std::string, k_VIEW_AND_RES_BASE_def, "320x180");
  FW_FIELD(double, k_VIEW_MULTPLY_def, 1);
  FW_FIELD(std::string, k_ALARM_SPEED_def, "INSTANT");  // settle delay: game speed / 10
  FW_FIELD(bool, k_FREEROAM_def, false);
  FW_FIELD(double, k_GUI_DIVIDER_def, 0.25);
  FW_FIELD(bool, k_FORCE_PIXEL_PERFECT_def, true);

  // --- camera ---
  FW_FIELD(Value, _target, Value(-4));  // the applied target: object (its first instance), instance or -4
  FW_FIELD(bool, _freedom, false);  // free roam: no clamp to the room, no display limits
  FW_FIELD(double, zoom_cutscene, 1);  // the view covers 320 x zoom by 180 x zoom world pixels
  FW_FIELD(double, shakeStr, 0);  // world pixels
  FW_FIELD(double, shakeStrSpd, 0.25);  // strength lost per frame unit
  FW_FIELD(double, xShakeDir, 0);  // phases, degrees
  FW_FIELD(double, yShakeDir, 0);
  FW_FIELD(double, xShakeDirSpd, 45);  // degrees per frame unit
  FW_FIELD(double, yShakeDirSpd, 60);
  FW_FIELD(double, xShake, 0);  // this step's offsets
  FW_FIELD(double, yShake, 0);
  FW_FIELD(double, _v_W, 320);  // base view size
  FW_FIELD(double, _v_H, 180);
  FW_FIELD(double, _v_X, 0);  // the view's corner being worked out
  FW_FIELD(double, _v_Y, 0);
  FW_FIELD(bool, pass, false);  // the first apply has run

  // --- display (applied copies of the globals and what creation measured) ---
  FW_FIELD(bool, _f_screen, true);
  FW_FIELD(double, _r_multply, 4);
  FW_FIELD(double, _gui_divide, 0.25);
  FW_FIELD(int, _display_W, 0);  // read once, at creation
  FW_FIELD(int, _display_H, 0);
  FW_FIELD(int, _ideal_W, 320);
  FW_FIELD(int, _ideal_H, 180);
  FW_FIELD(int, _port_width, 1280);
  FW_FIELD(int, _port_height, 720);
  FW_FIELD(int, _max_res, 1);

  // Frames between the last step at which the requested settings matched the applied ones
  // and the apply (6 at 60 frames per second).
  int settleDelay() const;

 private:
  PixelSize ideal() const { return {_ideal_W, _ideal_H}; }
  // Where the last step put the view camera, shake included (NaN: nowhere yet).
  double placedX_ = std::numeric_limits<double>::quiet_NaN();
  double placedY_ = std::numeric_limits<double>::quiet_NaN();
  bool settled() const;
  void follow();
  void clampToRoom();
  void publish();
  void shake();
  void bindView(bool announce);
  // o_vorn_cam_display.cpp
  void prepareDisplay();
  void setInterfaceSize();
  void applyDisplay();
  void applyLimits();
  void drawLetterbox();
  void writeBlock(bool start) const;
};

// The camera of the run, or nullptr before it exists (or while it is deactivated).
o_vorn_cam* vorn_cam();

// The instance a camera target names: an instance id, an object (its first active
// instance, children included) or -4; nullptr when there is none.
Instance* camera_target_instance(const Value& target);

// Shakes the view (does nothing without a camera).
void cream_shake(double strength);

// The full-screen key: flips coreGlobal._fullscreen, writes "FullScreen" into the settings and
// saves them at once. The camera's apply then brings the window into that state.
void fullscreen_toggle();

}  // namespace fw::game
