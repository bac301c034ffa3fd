/*
 * Compiles three fragment shaders on demand and hands back their cached ids. All three first
 * discard pixels whose blob alpha is under cutValue, which keeps the ink within the liquid's
 * outline. The two ink passes then read surface_texture at the same coordinates as the blobs.
 */
#include "game/drinks/sim/drink_shaders.hpp"

#include <string_view>

#include "engine/gfx/draw.hpp"

namespace fw::game {

namespace {

// Built once per run; a failed build is not tried again every frame.
int built(int& cache, std::string_view name, std::string_view body) {
  // -2 means not yet tried; the id or failure value replaces it, so each shader needs its own
  // static cache.
  if (cache == -2) cache = shader_create(std::string(name), body);
  return cache;
}

}  // namespace

// Output alpha comes from transparency and the draw colour, not the blob. With cutValue 0.5, a
// blob alpha of 0.56 gives edge 0.5 and a 27.5% foam tint.
int shd_cutout_foam_trans() {
  static int cache = -2;
  return built(cache, "shd_cutout_foam_trans", R"(
uniform float cutValue;
uniform float transparency;
void main() {
  vec4 c = fw_sample(v_uv);
  if (c.a < cutValue) discard;
  // Foam: the band just inside the edge, where the blobs only just pass the threshold.
  float edge = 1.0 - smoothstep(cutValue, min(cutValue + 0.12, 1.0), c.a);
  vec3 body = mix(c.rgb, vec3(1.0, 0.97, 0.9), edge * 0.55);
  fw_fragColour = vec4(body, transparency) * v_colour;
}
)");
}

int shd_fd() {
  static int cache = -2;
  return built(cache, "shd_fd", R"(
uniform sampler2D surface_texture;
uniform float cutValue;
void main() {
  vec4 c = fw_sample(v_uv);
  if (c.a < cutValue) discard;
  vec4 ink = texture(surface_texture, v_uv);
  if (ink.a < 0.02) discard;
  fw_fragColour = vec4(ink.rgb, ink.a * 0.55) * v_colour;
}
)");
}

// The five weights sum to 1, so even ink keeps its strength: s of 1 gives alpha 0.45.
int shd_fd_2() {
  static int cache = -2;
  return built(cache, "shd_fd_2", R"(
uniform sampler2D surface_texture;
uniform float cutValue;
uniform vec2 texel_size;
void main() {
  vec4 c = fw_sample(v_uv);
  if (c.a < cutValue) discard;
  float s = texture(surface_texture, v_uv).r * 0.4
          + texture(surface_texture, v_uv + vec2(texel_size.x, 0.0)).r * 0.15
          + texture(surface_texture, v_uv - vec2(texel_size.x, 0.0)).r * 0.15
          + texture(surface_texture, v_uv + vec2(0.0, texel_size.y)).r * 0.15
          + texture(surface_texture, v_uv - vec2(0.0, texel_size.y)).r * 0.15;
  if (s < 0.02) discard;
  fw_fragColour = vec4(1.0, 1.0, 1.0, s * 0.45) * v_colour;
}
)");
}

}  // namespace fw::game
