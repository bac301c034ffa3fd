/*
 * Draws a sprite a second time as a white glow over itself. The shader is built on the first draw
 * that needs it and kept in a static, and a failed build falls back to a plain additive draw.
 */
#include "game/dungeon/combat/player/flash_shader.hpp"

#include <algorithm>
#include <string>

#include "engine/gfx/draw.hpp"

namespace fw::game {

int shd_flash() {
  static int cache = -2;  // a failed build is not tried again every frame
  if (cache == -2)
    cache = shader_create("shd_flash", R"(
uniform float _alpha;
void main() {
  vec4 c = fw_sample(v_uv);
  fw_fragColour = vec4(1.0, 1.0, 1.0, c.a * _alpha * v_colour.a);
}
)");
  return cache;
}

void draw_flashed(int sprite, double frame, double x, double y, double xscale, double yscale, double angle,
                  double alpha) {
  alpha = std::clamp(alpha, 0.0, 1.0);
  if (alpha <= 0 || sprite < 0) return;
  gpu_set_blendmode(bm_add);
  const int sh = shd_flash();
  if (sh >= 0) {
    shader_set(sh);
    shader_set_uniform_f(shader_get_uniform(sh, "_alpha"), alpha);
    draw_sprite_ext(sprite, frame, x, y, xscale, yscale, angle, c_white, 1);
    shader_reset();
  } else {
    // Without the shader the fade goes through the draw's alpha instead of the uniform.
    draw_sprite_ext(sprite, frame, x, y, xscale, yscale, angle, c_white, alpha);
  }
  // Leaves bm_normal set, whatever mode the caller had before.
  gpu_set_blendmode(bm_normal);
}

}  // namespace fw::game
