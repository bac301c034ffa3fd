#include "game/shop/business/shake_shader.hpp"

#include "engine/gfx/draw.hpp"
#include "engine/gfx/renderer.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/shop/business/shop_tables.hpp"

namespace fw::game {

namespace {

// The noise picture is sampled along a scrolling column; its red channel pushes each row.
constexpr const char* kShakeBody = R"(
uniform float time;
uniform float speed;
uniform float distortion_strengh;
uniform sampler2D noise_texture;
void main() {
  vec2 uv = v_uv;
  float n = texture(noise_texture, vec2(fract(time * speed * 0.05), fract(uv.y * 0.5))).r;
  uv.x += (n - 0.5) * 2.0 * distortion_strengh * 8.0;
  fw_fragColour = fw_sample(uv) * v_colour;
}
)";

}  // namespace

int shakeShader() {
  // Made once per renderer (a failed build is not tried again every frame); the draws then
  // use the kept index. A renderer made afresh has none of it: it is made again there.
  static int made = -4;
  static const gfx::Renderer* on = nullptr;
  gfx::Renderer* r = gfx::Renderer::current();
  if (!r) return -4;
  if (r != on) {
    on = r;
    made = r->findShader("shd_shake");  // quiet: not made yet is the expected case here
    if (made < 0) made = shader_create("shd_shake", kShakeBody);
  }
  return made;
}

ShakeStrength shakeFor(double left) {
  if (left > 0.75) return {0, 0};
  if (left > 0.5) return {0.006, 10};
  if (left > 0.25) return {0.01, 10};
  return {0.015, 10};
}

void drawShaken(Instance& in, double distortion, double speed) {
  const int shader = distortion > 0 ? shakeShader() : -4;
  if (shader < 0) {
    in.draw_self();
    return;
  }
  shader_set(shader);
  shader_set_uniform_f(shader_get_uniform(shader, "time"), rt().current_time() / 1000.0);
  shader_set_uniform_f(shader_get_uniform(shader, "speed"), speed);
  shader_set_uniform_f(shader_get_uniform(shader, "distortion_strengh"), distortion);
  const int noise = keptSprite<"spr_perlin3">();
  const int sampler = shader_get_sampler_index(shader, "noise_texture");
  if (noise >= 0 && sampler >= 0) texture_set_stage(sampler, sprite_get_texture(noise, 0));
  in.draw_self();
  shader_reset();
}

}  // namespace fw::game
