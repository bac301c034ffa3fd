// Draw colour and alpha, blending, filtering; window and display control.
#include <SDL.h>

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/gfx/renderer.hpp"

namespace fw {

using gfx::Renderer;

namespace {
Renderer* R() { return Renderer::current(); }
}  // namespace

// With no current renderer the value is dropped, not kept for a renderer made later. The same goes
// for the other setters here.
void draw_set_colour(Colour c) {
  if (R()) R()->colour = c;
}
Colour draw_get_colour() { return R() ? R()->colour : c_white; }
void draw_set_alpha(double alpha) {
  // The clamp covers only the shared alpha; functions that take an alpha argument, such as
  // draw_surface_ext, do not pass through it.
  if (R()) R()->alpha = std::clamp(alpha, 0.0, 1.0);
}
double draw_get_alpha() { return R() ? R()->alpha : 1.0; }
void draw_set_circle_precision(int segments) {
  // roundPath divides this by 4, so the range gives 1 to 16 steps a corner, and 30 acts like 28 (7
  // steps).
  if (R()) R()->circlePrecision = std::clamp(segments, 4, 64);
}
void draw_clear(Colour c) {
  if (R()) R()->clear(c, 1.0);
}
void draw_clear_alpha(Colour c, double alpha) {
  if (R()) R()->clear(c, alpha);
}

void gpu_set_blendmode(int mode) {
  if (!R()) return;
  // The check comes before the cast to BlendMode and relies on bm_normal and bm_multiply being the
  // lowest and highest modes; a mode added outside them would be turned into normal.
  if (mode < bm_normal || mode > bm_multiply) {
    log::debugf("unknown blend mode {}; normal used", mode);
    mode = bm_normal;
  }
  R()->setBlend(gfx::blendFor(static_cast<BlendMode>(mode)));
}
void gpu_set_blendmode_ext(int src, int dst) {
  if (R()) R()->setBlend(gfx::blendForFactors(static_cast<BlendFactor>(src), static_cast<BlendFactor>(dst)));
}
void gpu_set_blendmode_ext_sepalpha(int src, int dst, int srcAlpha, int dstAlpha) {
  if (R())
    R()->setBlend(
        gfx::blendForFactors(static_cast<BlendFactor>(src), static_cast<BlendFactor>(dst), srcAlpha, dstAlpha));
}
void gpu_set_texfilter(bool linear) {
  if (R()) R()->setFilter(linear);
}
// False means either that filtering is off or that there is no renderer.
bool gpu_get_texfilter() { return R() && R()->filter(); }
void gpu_set_texrepeat(bool repeat) {
  if (R()) R()->setRepeat(repeat);
}
bool gpu_get_texrepeat() { return R() && R()->repeat(); }

void camera_apply(const ViewCamera& c) {
  if (R()) R()->setView(c.x, c.y, c.w, c.h, c.angle);
}

// ---- window and display ----

void window_set_fullscreen(bool on) {
  if (R()) R()->window().setFullscreen(on);
}
bool window_get_fullscreen() { return R() && R()->window().fullscreen(); }
void window_set_size(int w, int h) {
  if (R()) R()->window().setSize(w, h);
}
// Sizes are 0 without a renderer, so callers that divide by them must check first.
int window_get_width() { return R() ? R()->window().width() : 0; }
int window_get_height() { return R() ? R()->window().height() : 0; }
void window_center() {
  if (R()) R()->window().centre();
}
int display_get_width() { return R() ? R()->window().displayWidth() : 0; }
int display_get_height() { return R() ? R()->window().displayHeight() : 0; }
void display_set_size(int w, int h) {
  if (R()) R()->window().setDisplaySize(w, h);
}
void display_reset(int antialias, bool vsync) {
  if (!R()) return;
  R()->window().setAntialias(antialias);
  R()->window().setVsync(vsync);
}

Image screen_read() { return R() ? R()->readWindow() : Image{}; }

bool screen_save(const std::string& path) {
  // With no renderer this is a default Image, and savePng decides whether that fails. The reason
  // for a failure goes only to the debug log; the caller just gets false.
  const Image img = screen_read();
  std::string why;
  if (!savePng(path, img, &why)) {
    log::debugf("screenshot not saved: {}", why);
    return false;
  }
  return true;
}

}  // namespace fw
