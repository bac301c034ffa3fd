/*
 * Supplies the surface and blending steps that lighting draws are built from. A caller makes a
 * room-sized surface, targets it, cuts openings into its opacity, draws glows on it and frees it
 * when done.
 */
#include "game/core/lighting/light_passes.hpp"

#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/gfx/renderer.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/props/walls_and_props.hpp"

namespace fw::game {

// A failed surface is logged only while a renderer exists, so a run without one stays quiet.
int makeRoomSurface(Runtime& rt) {
  const int w = rt.room_width(), h = rt.room_height();
  if (w <= 0 || h <= 0) return -1;
  const int s = surface_create(w, h);
  if (s < 0 && gfx::Renderer::current())
    log::debugf("lighting in {}: no {} x {} light surface; the room stays unlit", rt.roomName(), w, h);
  return s;
}

// Resetting the id makes a second call do nothing.
void freeSurface(int& surface) {
  if (surface >= 0 && surface_exists(surface)) surface_free(surface);
  surface = -1;
}

// Where the target's opacity is 0.8, an opaque sprite at strength 0.5 leaves 0.8 x (1 - 0.5) =
// 0.4. A second cut at the same spot multiplies again, giving 0.2.
void cutOut(int sprite, double x, double y, double xscale, double yscale, double strength) {
  if (sprite < 0 || strength <= 0) return;
  // Colour: zero of the source, all of the target. Opacity: the target's times (1 - source's).
  gpu_set_blendmode_ext_sepalpha(bm_zero, bm_one, bm_zero, bm_inv_src_alpha);
  draw_sprite_ext(sprite, 0, x, y, xscale, yscale, 0, c_white, strength);
  gpu_set_blendmode(bm_normal);
}

void drawHalo(double x, double y, double scale, double strength) {
  cutOut(keptSprite<"spr_aperture">(), x, y, scale, scale, strength);
}

void drawGlow(int sprite, double x, double y, Colour tint, double alpha) {
  if (sprite < 0 || alpha <= 0) return;
  draw_sprite_ext(sprite, 0, x, y, 1, 1, 0, tint, alpha);
}

}  // namespace fw::game
