// o_vorn_cam, the display half: the render surface, port, window and interface sizes at
// creation and at each apply, the limits kept every step, the letterbox bars and the
// debug blocks that record each change.
//
//   prepareDisplay    creation: display reset, render surface and port from the multiplier
//   setInterfaceSize  creation and apply: the interface layer from the divider
//   applyDisplay      apply: port, then full screen or a window of the port's size
//   applyLimits       every unpaused step outside free roam
//   drawLetterbox     draw GUI end, while the window covers the display
//   writeBlock        the start and update blocks
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/display/display_backend.hpp"
#include "game/core/display/o_vorn_cam.hpp"
#include "game/core/globals.hpp"

namespace fw::game {

namespace {
constexpr double kMinDivider = 0.1, kMaxDivider = 6;
constexpr double kMinViewMultiplier = 0.1, kMaxViewMultiplier = 8;

// Values in the debug blocks: whole numbers without a fraction, flags as 1 or 0.
std::string shown(double v) {
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  return fmt::format("{}", v);
}
std::string shown(bool v) { return v ? "1" : "0"; }
std::string shown(const std::string& v) { return v; }
}  // namespace

void o_vorn_cam::prepareDisplay() {
  DisplayBackend& d = DisplayBackend::current();
  // Pixel-perfect output: multisampled edges and a display-paced swap.
  if (k_FORCE_PIXEL_PERFECT_def) d.reset(2, true);
  // The render surface is sized once, here; later applies change the port and the window.
  const PixelSize surface = scaledSize(ideal(), coreGlobal._res_multply);
  d.setRenderSurfaceSize(surface);
  _port_width = surface.w;
  _port_height = surface.h;
}

void o_vorn_cam::setInterfaceSize() {
  const PixelSize gui = guiSize(ideal(), coreGlobal._gui_divider);
  coreGlobal._gui_W = gui.w;
  coreGlobal._gui_H = gui.h;
  DisplayBackend::current().setGuiSize(gui);
}

void o_vorn_cam::applyDisplay() {
  DisplayBackend& d = DisplayBackend::current();
  setInterfaceSize();
  const PixelSize port = scaledSize(ideal(), _r_multply);
  _port_width = port.w;
  _port_height = port.h;
  if (_f_screen) {
    d.setFullscreen(true);
  } else {
    d.setFullscreen(false);
    d.setWindowSize(port);
    // The window manager places a resized window where it likes; centre it once it has
    // settled. The apply runs inside the alarm pass, which counts alarm 3 down once more in
    // this same frame: one extra frame makes it fire settleDelay() frames from now.
    alarm[3] = settleDelay() + 1;
  }
}

void o_vorn_cam::applyLimits() {
  _max_res = multiplierLimit(_display_W, _display_H, ideal());
  coreGlobal._res_multply = clampMultiplier(coreGlobal._res_multply, _max_res);
  coreGlobal._gui_divider = std::clamp(coreGlobal._gui_divider, kMinDivider, kMaxDivider);
  coreGlobal._v_multply = std::clamp(coreGlobal._v_multply, kMinViewMultiplier, kMaxViewMultiplier);
}

void o_vorn_cam::drawGuiEnd() { drawLetterbox(); }

void o_vorn_cam::drawLetterbox() {
  const PixelSize win = DisplayBackend::current().window();
  // Only while the window covers the display (full screen, or a window of exactly its size).
  if (win.w != _display_W || win.h != _display_H) return;
  const Margins m = letterboxMargins(ideal(), _gui_divide, _display_W, _display_H);
  if (m.w <= 0 && m.h <= 0) return;
  const double gw = _ideal_W / _gui_divide, gh = _ideal_H / _gui_divide;
  const Colour keepColour = draw_get_colour();
  const double keepAlpha = draw_get_alpha();
  draw_set_colour(c_black);
  draw_set_alpha(1);
  // One pixel of overlap towards the outside, so no seam shows at fractional scales.
  if (m.w > 0) {
    draw_rectangle(-m.w - 1, -m.h, 0, gh + m.h, false);
    draw_rectangle(gw, -m.h, gw + m.w + 1, gh + m.h, false);
  }
  if (m.h > 0) {
    draw_rectangle(-m.w, -m.h - 1, gw + m.w, 0, false);
    draw_rectangle(-m.w, gh, gw + m.w, gh + m.h + 1, false);
  }
  draw_set_colour(keepColour);
  draw_set_alpha(keepAlpha);
}

void o_vorn_cam::writeBlock(bool start) const {
  // The two blocks differ in their header, labels and footer; the values are the same.
  auto line = [start](const char* startLabel, const char* updateLabel, const std::string& value) {
    log::debug(std::string(start ? startLabel : updateLabel) + value + ")");
  };
  log::debug(start ? "\n|-----------------------| START |-------------------------|"
                   : "\n|---------------------| UPTADED |-----------------------|");
  line("-Start_ROOM\t\t   = (", "-Updated_ROOM\t\t = (", runtime().roomName());
  line("-Start_FULL_Screen = (", "-Updated_FULL_Screen = (", shown(_f_screen));
  line("-Start_VW_Multply  = (", "-Updated_VW_Multply  = (", shown(coreGlobal._v_multply));
  line("-Start_RES_Multply = (", "-Updated_RES_Multply = (", shown(_r_multply));
  line("-Start_GUI_Divider = (", "-Updated_GUI_Divider = (", shown(_gui_divide));
  line("-Start_FULL_Room   = (", "-Updated_FULL_Rooms  = (", shown(static_cast<double>(noone)));
  line("-Start_CAM_Mode    = (", "-Updated_CAM_Mode    = (", shown(k_CAMERA_MODE_def));
  line("-Start_UI_Mode     = (", "-Updated_UI_Mode     = (", shown(false));
  log::debug("-----------------------------------------------------------");
  line("-Start_VIEW_Width  = (", "-Updated_VIEW_Width  = (", shown(_v_W));
  line("-Start_VIEW_Height = (", "-Updated_VIEW_Height = (", shown(_v_H));
  line("-Start_GUI_Width   = (", "-Updated_GUI_Width   = (", shown(coreGlobal._gui_W));
  line("-Start_GUI_Height  = (", "-Updated_GUI_Height  = (", shown(coreGlobal._gui_H));
  log::debug(start ? "|---------------------------------------------------------|\n"
                   : "|-----------------------------------------------------------|\n");
}

}  // namespace fw::game
