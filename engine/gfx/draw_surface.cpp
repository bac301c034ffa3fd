// Surfaces: off-screen targets the game draws into and then draws like images.
#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/gfx/renderer.hpp"

namespace fw {

using gfx::Affine;
using gfx::Renderer;

namespace {

Renderer* R() { return Renderer::current(); }

// Shared path of the surface draws. The matrix m maps pixels counted from the part's own top-left
// corner to the target, so callers may pass a part that overhangs the surface and leave the
// clipping to this function.
void drawPart(int surface, double left, double top, double w, double h, const Affine& m, Colour c, double alpha) {
  const TextureRef t = R() ? R()->surfaceTexture(surface) : TextureRef{};
  if (!t.valid()) return;
  // Both edges are clamped separately, so an overhang is cut, not slid inward: left = -10 with w =
  // 30 on a surface 100 wide keeps 0 to 20.
  const double l = std::clamp(left, 0.0, double(t.width)), tp = std::clamp(top, 0.0, double(t.height));
  const double r = std::clamp(left + w, 0.0, double(t.width)), b = std::clamp(top + h, 0.0, double(t.height));
  // Also stops a surface of zero width or height before the divisions below.
  if (r <= l || b <= tp) return;
  TextureRef part = t;
  // Coordinates are fractions of the whole surface and replace those in t: l = 25 and r = 75 of
  // 100 give 0.25 and 0.75.
  part.u0 = static_cast<float>(l / t.width);
  part.v0 = static_cast<float>(tp / t.height);
  part.u1 = static_cast<float>(r / t.width);
  part.v1 = static_cast<float>(b / t.height);
  // Only these integer fields lose the fraction; the quad below is sized with the exact r - l and
  // b - tp.
  part.width = static_cast<int>(r - l);
  part.height = static_cast<int>(b - tp);
  // Keep the visible pixels where they were when the part was cut at the surface's edge.
  Affine shifted = m;
  // The cut is in surface pixels, so it goes through the matrix to become a move on the target. If
  // left is -10 and m.a is 2, l - left is 10 and tx grows by 20. The b and c terms carry the move
  // across axes when the matrix is rotated.
  shifted.tx += m.a * (l - left) + m.c * (tp - top);
  shifted.ty += m.b * (l - left) + m.d * (tp - top);
  const std::uint32_t p = gfx::packColour(c, alpha);
  const std::uint32_t cs[4] = {p, p, p, p};
  R()->texturedQuad(part, r - l, b - tp, shifted, cs);
}

}  // namespace

int application_surface() { return R() ? R()->applicationSurface() : -1; }
int surface_create(int w, int h) { return R() ? R()->createSurface(w, h) : -1; }
bool surface_exists(int s) { return R() && R()->surfaceExists(s); }
void surface_free(int s) {
  if (R()) R()->freeSurface(s);
}
bool surface_resize(int s, int w, int h) {
  if (!R()) return false;
  // The application surface has its own size setter. True here means only that the request was
  // passed on, while other surfaces report the result of resizeSurface.
  if (s == R()->applicationSurface()) {
    R()->setApplicationSurfaceSize(w, h);
    return true;
  }
  return R()->resizeSurface(s, w, h);
}
int surface_get_width(int s) { return R() ? R()->surfaceWidth(s) : 0; }
int surface_get_height(int s) { return R() ? R()->surfaceHeight(s) : 0; }
TextureRef surface_get_texture(int s) { return R() ? R()->surfaceTexture(s) : TextureRef{}; }
// Targets are pushed and popped, so each successful call needs one matching surface_reset_target.
bool surface_set_target(int s) { return R() && R()->pushTarget(s); }
bool surface_reset_target() { return R() && R()->popTarget(); }
int surface_get_target() { return R() ? R()->currentTarget() : -1; }
void surface_lose_all() {
  if (R()) R()->loseSurfaces();
}
Image surface_read(int s) { return R() ? R()->readSurface(s) : Image{}; }

bool surface_save(int s, const std::string& path) {
  const Image img = surface_read(s);
  std::string why;
  if (!savePng(path, img, &why)) {
    log::debugf("surface {} not saved: {}", s, why);
    return false;
  }
  return true;
}

void draw_surface(int s, double x, double y) { draw_surface_ext(s, x, y, 1, 1, 0, c_white, draw_get_alpha()); }

void draw_surface_ext(int s, double x, double y, double xscale, double yscale, double angle, Colour c, double alpha) {
  // The origin is (0, 0), so rotation turns the surface about its top-left corner, which lands on
  // (x, y).
  drawPart(s, 0, 0, surface_get_width(s), surface_get_height(s), Affine::placement(x, y, 0, 0, xscale, yscale, angle),
           c, alpha);
}

void draw_surface_part(int s, double left, double top, double w, double h, double x, double y) {
  draw_surface_part_ext(s, left, top, w, h, x, y, 1, 1, c_white, draw_get_alpha());
}

void draw_surface_part_ext(int s, double left, double top, double w, double h, double x, double y, double xscale,
                           double yscale, Colour c, double alpha) {
  drawPart(s, left, top, w, h, Affine::placement(x, y, 0, 0, xscale, yscale, 0), c, alpha);
}

void draw_surface_stretched(int s, double x, double y, double w, double h) {
  draw_surface_stretched_ext(s, x, y, w, h, c_white, draw_get_alpha());
}

void draw_surface_stretched_ext(int s, double x, double y, double w, double h, Colour c, double alpha) {
  const int sw = surface_get_width(s), sh = surface_get_height(s);
  // Guards the divisions that turn the wanted size into a scale: a surface 100 wide drawn at w =
  // 250 gets 2.5. With no renderer the sizes are 0, so it stops here too.
  if (sw <= 0 || sh <= 0) return;
  drawPart(s, 0, 0, sw, sh, Affine::placement(x, y, 0, 0, w / sw, h / sh, 0), c, alpha);
}

}  // namespace fw
