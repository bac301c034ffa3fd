/*
 * Turns the game clock into a room's tint, darkness and lamp glow on each step, and paints them on
 * each draw. Creation runs the same update once, so a draw before the first step already has
 * values. The surface is filled and cut while it is the target, then laid over the room before the
 * light entities are drawn on top.
 */
#include "game/core/lighting/obj_lighting_indoor.hpp"

#include "engine/gfx/draw.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/globals.hpp"
#include "game/core/lighting/light_entities.hpp"
#include "game/core/lighting/light_passes.hpp"

namespace fw::game {

void obj_lighting_indoor::create() {
  depth = -9999;  // over nearly everything in the room
  ambientLight_surface = makeRoomSurface(runtime());
  updateLight(coreGlobal.GameTime);
}

void obj_lighting_indoor::cleanUp() { freeSurface(ambientLight_surface); }

void obj_lighting_indoor::updateLight(double t) {
  const Tint tint =
      indoorTintAt(t, IndoorColours{{c_light_1, c_light_2, c_light_3, c_light_4, c_light_5, c_light_6}});
  light_color = tint.colour;
  darkness = tint.darkness;
  // With the default maximum of 0.8, five game minutes past 19:00 gives 0.8 * 300 / 600 = 0.4.
  darkness_point = lampGlowAt(t, maxDarkness_point);
}

void obj_lighting_indoor::step() { updateLight(coreGlobal.GameTime); }

void obj_lighting_indoor::draw() {
  if (!surface_exists(ambientLight_surface)) {
    ambientLight_surface = makeRoomSurface(runtime());
    return;
  }
  Runtime& rt = runtime();
  surface_set_target(ambientLight_surface);
  draw_clear_alpha(light_color, darkness);
  // The cut-outs follow the clear, which would otherwise fill them in again.
  rt.each<obj_lighting_project>([&](obj_lighting_project& p) {
    cutOut(p.sprite, p.x, p.y, p.image_xscale, p.image_yscale, 1);
  });
  surface_reset_target();
  draw_surface(ambientLight_surface, 0, 0);

  rt.with(par_lightingEntity::objectIndex(), [&](Instance& in) {
    auto& e = static_cast<par_lightingEntity&>(in);
    if (!in.isA(obj_lighting_project::objectIndex())) {
      drawGlow(e.sprite, e.x, e.y, e.light_color, darkness_point);
      return;
    }
    auto& p = static_cast<obj_lighting_project&>(in);
    if (p.sprite < 0 || p.darkness <= 0) return;
    if (p.fades()) {
      gpu_set_blendmode(bm_add);
      draw_sprite_ext(p.sprite, 0, p.x, p.y, p.image_xscale, p.image_yscale, 0, p.light_color, p.darkness / 2);
      // The blend mode outlasts the call, so it is put back before the next entity draws.
      gpu_set_blendmode(bm_normal);
    } else {
      draw_sprite_ext(p.sprite, 0, p.x, p.y, p.image_xscale, p.image_yscale, 0, p.light_color, p.darkness);
    }
  });
}

}  // namespace fw::game
