// o_vorn_cam, the camera half: creation order, the per-step follow, clamp, publish and
// shake, the apply step and room start. The display half is o_vorn_cam_display.cpp.
#include "game/core/display/o_vorn_cam.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/input/devices.hpp"
#include "engine/input/keycodes.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/display/display_backend.hpp"
#include "game/core/display/obj_cameraFollow_player.hpp"
#include "game/core/globals.hpp"
#include "game/core/persistence/config_file.hpp"

namespace fw::game {

namespace {
constexpr int kGameSpeed = 60;    // frames per second the game is made for
constexpr double kMinZoom = 0.1;  // a smaller (or negative) zoom would fold the view up
constexpr int kFullscreenKey = input::vk::function(11);

double dsin(double degrees) { return std::sin(degrees * M_PI / 180.0); }

double configNumber(const char* key, double fallback) {
  return coreGlobal.Config ? coreGlobal.Config->get(key).real() : fallback;
}
bool configFlag(const char* key, bool fallback) { return coreGlobal.Config ? coreGlobal.Config->get(key).truthy() : fallback; }
}  // namespace

// --- free functions ----------------------------------------------------------------------

o_vorn_cam* vorn_cam() {
  Runtime* r = Runtime::currentPtr();
  return r && o_vorn_cam::objectIndex() >= 0 ? r->first<o_vorn_cam>() : nullptr;
}

Instance* camera_target_instance(const Value& target) {
  Runtime* r = Runtime::currentPtr();
  if (!r || !target.isReal()) return nullptr;
  const double d = target.real();
  if (d == noone) return nullptr;
  if (const InstanceId id = InstanceId::fromReal(d); id.valid()) return r->find(id);
  if (d < 0 || d != std::floor(d) || d >= static_cast<double>(objects().size())) return nullptr;
  return r->find(r->instance_find(static_cast<int>(d)));
}

void cream_shake(double strength) {
  if (o_vorn_cam* cam = vorn_cam()) cam->cream_shake(strength);
}

void fullscreen_toggle() {
  coreGlobal._fullscreen = !coreGlobal._fullscreen;
  if (coreGlobal.Config) {
    coreGlobal.Config->set("FullScreen", coreGlobal._fullscreen);
    coreGlobal.Config->save();
  }
}

// --- creation ------------------------------------------------------------------------------

o_vorn_cam::o_vorn_cam() {
  persistent = true;
  k_TARGET_def = Value(obj_cameraFollow_player::objectIndex());
}

int o_vorn_cam::settleDelay() const { return kGameSpeed / 10; }

void o_vorn_cam::create() {
  // The base size and the display come first: the multiplier read from the settings is
  // kept within what the display can show before anything is sized from it.
  if (auto base = parseBaseSize(k_VIEW_AND_RES_BASE_def)) {
    _v_W = base->w;
    _v_H = base->h;
  } else {
    log::debugf("o_vorn_cam: base view size \"{}\" is not WxH; 320x180 is used", k_VIEW_AND_RES_BASE_def);
    _v_W = 320;
    _v_H = 180;
  }
  const PixelSize id = idealSize({static_cast<int>(_v_W), static_cast<int>(_v_H)});
  _ideal_W = id.w;
  _ideal_H = id.h;
  const PixelSize shown = DisplayBackend::current().display();
  _display_W = shown.w;
  _display_H = shown.h;
  _max_res = multiplierLimit(_display_W, _display_H, ideal());

  // The globals, and the applied copies with the same values.
  coreGlobal._res_multply = clampMultiplier(configNumber("Multply", 4), _max_res);
  coreGlobal._fullscreen = configFlag("FullScreen", true) && !DisplayBackend::current().startWindowed();
  coreGlobal._gui_divider = k_GUI_DIVIDER_def;
  coreGlobal._v_multply = k_VIEW_MULTPLY_def;
  coreGlobal._cam_mode = k_CAMERA_MODE_def;
  coreGlobal._current_target = k_TARGET_def;
  coreGlobal._gui_W = coreGlobal._gui_H = 0;
  coreGlobal._cam_X = coreGlobal._cam_Y = coreGlobal._cam_W = coreGlobal._cam_H = 0;
  _f_screen = coreGlobal._fullscreen;
  _r_multply = coreGlobal._res_multply;
  _gui_divide = coreGlobal._gui_divider;
  _target = coreGlobal._current_target;
  _freedom = k_FREEROAM_def;

  // Render surface and port.
  prepareDisplay();

  // The view camera, shown by view 0 of this room (and of every room, on room start).
  coreGlobal.vorn_cam = runtime().camera_create();
  if (Camera* c = runtime().camera(coreGlobal.vorn_cam)) *c = Camera{0, 0, _v_W, _v_H, 0};
  bindView(false);

  // Interface size.
  setInterfaceSize();

  // Zoom and shake at rest.
  zoom_cutscene = 1;
  shakeStr = xShakeDir = yShakeDir = xShake = yShake = 0;
  xShakeDirSpd = 45;
  yShakeDirSpd = 60;
  shakeStrSpd = 0.25;

  // The first apply, six frames on, puts the window into the state the settings ask for.
  if (alarm[0] <= 0) alarm[0] = settleDelay();
  writeBlock(true);
}

void o_vorn_cam::cleanUp() {
  // The runtime keeps camera slots; handing view 0 back to the room's own camera is what
  // retires ours.
  if (coreGlobal.vorn_cam >= 0 && runtime().view(0).camera == coreGlobal.vorn_cam) runtime().view(0).camera = 0;
  coreGlobal.vorn_cam = -1;
}

// --- step ----------------------------------------------------------------------------------

bool o_vorn_cam::settled() const {
  return pass && coreGlobal._current_target == _target && coreGlobal._res_multply == _r_multply &&
         coreGlobal._gui_divider == _gui_divide && coreGlobal._fullscreen == _f_screen;
}

void o_vorn_cam::step() {
  // The full-screen key works everywhere and always, paused or not.
  if (input::Devices* dev = input::Devices::currentPtr(); dev && dev->keyboard().pressed(kFullscreenKey))
    fullscreen_toggle();

  // Re-armed while nothing changed: the apply fires settleDelay() steps after the last
  // step at which the requested values matched the applied ones.
  if (settled()) alarm[0] = settleDelay();

  // Paused: the view, the shake and the published rectangle hold still.
  if (coreGlobal.gamePause) return;

  // Start from where the view camera is: where this step left it last time, less that
  // step's shake (else every shake would leave the view a few pixels off where it was), or
  // wherever another part has placed it since.
  if (const Camera* c = runtime().camera(coreGlobal.vorn_cam)) {
    _v_X = c->x == placedX_ ? c->x - xShake : c->x;
    _v_Y = c->y == placedY_ ? c->y - yShake : c->y;
  }
  bindView(true);
  follow();
  zoom_cutscene = std::max(kMinZoom, zoom_cutscene);
  if (!_freedom) {
    clampToRoom();
    applyLimits();
  }
  publish();
  shake();
  if (Camera* c = runtime().camera(coreGlobal.vorn_cam)) {
    c->x = placedX_ = _v_X;
    c->y = placedY_ = _v_Y;
    c->w = _v_W * zoom_cutscene;
    c->h = _v_H * zoom_cutscene;
  }
}

void o_vorn_cam::follow() {
  Instance* t = camera_target_instance(_target);
  if (!t) return;  // no target, or an object without an instance: the view stays
  const std::string& mode = coreGlobal._cam_mode;
  if (mode == "FOLLOW_TARGET") {
    // A cutscene anchor carries the zoom it wants.
    if (const auto* anchor = dynamic_cast<const CameraZoomAnchor*>(t))
      zoom_cutscene = std::max(kMinZoom, anchor->anchorZoom());
    _v_X = t->x - _v_W / 2 * zoom_cutscene;
    _v_Y = t->y - _v_H / 2 * zoom_cutscene;
  } else if (mode == "SMOOTH_TO_TARGET") {
    // A third of the remaining distance per step, deliberately not scaled by the frame
    // time: the easing is the same at any frame rate.
    _v_X += (t->x - _v_W / 2 * zoom_cutscene - _v_X) / 3;
    _v_Y += (t->y - _v_H / 2 * zoom_cutscene - _v_Y) / 3;
  }
}

void o_vorn_cam::clampToRoom() {
  _v_X = clampViewAxis(_v_X, runtime().room_width(), _v_W * zoom_cutscene);
  _v_Y = clampViewAxis(_v_Y, runtime().room_height(), _v_H * zoom_cutscene);
}

void o_vorn_cam::publish() {
  coreGlobal._cam_X = _v_X;
  coreGlobal._cam_Y = _v_Y;
  coreGlobal._cam_W = _v_W * zoom_cutscene;
  coreGlobal._cam_H = _v_H * zoom_cutscene;
}

void o_vorn_cam::shake() {
  const double dt = coreGlobal.Delta_time;
  if (shakeStr > 0) {
    xShakeDir += xShakeDirSpd * dt;
    yShakeDir += yShakeDirSpd * dt;
    // Decays to rest; a long frame must not overshoot into a negative (phase-flipped) shake.
    shakeStr = std::max(0.0, shakeStr - shakeStrSpd * dt);
  } else {
    xShakeDir = yShakeDir = shakeStr = 0;
  }
  xShake = dsin(xShakeDir) * shakeStr;
  yShake = dsin(yShakeDir) * shakeStr;
  // Added after publishing and never clamped: the published rectangle holds no shake.
  _v_X += xShake;
  _v_Y += yShake;
}

void o_vorn_cam::bindView(bool announce) {
  View& v = runtime().view(0);
  const bool showing = v.camera == coreGlobal.vorn_cam;
  if (announce && showing) return;
  v.camera = coreGlobal.vorn_cam;
  v.portX = 0;
  v.portY = 0;
  v.portW = _port_width;
  v.portH = _port_height;
  v.visible = true;
  v.enabled = true;
  if (announce) log::debugf("|-| Forced '{}' and 'V-CAM' Connection |-|", runtime().roomName());
}

// --- apply, alarms, room start ------------------------------------------------------------------

void o_vorn_cam::alarmEvent(int n) {
  if (n == 0) {
    _f_screen = coreGlobal._fullscreen;
    _r_multply = coreGlobal._res_multply;
    _gui_divide = coreGlobal._gui_divider;
    _target = coreGlobal._current_target;
    applyDisplay();
    if (Camera* c = runtime().camera(coreGlobal.vorn_cam)) {
      c->w = _v_W * zoom_cutscene;
      c->h = _v_H * zoom_cutscene;
    }
    bindView(false);
    writeBlock(false);
    pass = true;
  } else if (n == 3) {
    DisplayBackend::current().centreWindow();
    log::debug("|-| (WINDOW) DISPLAY HAS BEEN (CENTERED)");
  }
}

void o_vorn_cam::roomStart() {
  // Every room's view 0 shows the run's camera.
  bindView(false);
  // Centred on the target at once, with the last published size; the clamp follows in the
  // next step.
  if (const Instance* t = camera_target_instance(coreGlobal._current_target)) {
    if (Camera* c = runtime().camera(coreGlobal.vorn_cam)) {
      c->x = t->x - coreGlobal._cam_W / 2;
      c->y = t->y - coreGlobal._cam_H / 2;
    }
  }
}


}  // namespace fw::game
