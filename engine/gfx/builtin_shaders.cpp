/*
 * Holds the fragment bodies of the outline, solid and flash effects and hands them out, together
 * with the default body, as one static table. Each body reads the image through fw_sample, works
 * in the vertex colour v_colour and writes fw_fragColour, names it uses without declaring them.
 * The rows follow the kShader ids from 0 to 3, and only the outline names a margin uniform.
 */
#include "engine/gfx/builtin_shaders.hpp"

#include "engine/gfx/shader.hpp"

namespace fw::gfx {

namespace {

// solidFrom is at least 1/255, so even at tolerance 0 a fully transparent texel is not solid.
// Thickness 2 gives a reach of 4.5: offset (2, 0) counts at 4, (2, 1) does not at 5.
constexpr std::string_view kOutline = R"(
uniform float u_thickness;
uniform vec4 u_outlineColour;
uniform float u_tolerance;
const int kMaxThickness = 8;

void main() {
  vec4 base = fw_sample(v_uv);
  float solidFrom = max(u_tolerance, 1.0 / 255.0);
  float t = min(u_thickness, float(kMaxThickness));
  float ring = 0.0;
  if (t > 0.0 && base.a < solidFrom) {
    int n = int(ceil(t));
    float reach = t * t + 0.5;  // whole-texel disc of radius t
    for (int dy = -kMaxThickness; dy <= kMaxThickness; ++dy) {
      if (abs(dy) > n) continue;
      for (int dx = -kMaxThickness; dx <= kMaxThickness; ++dx) {
        if (abs(dx) > n || float(dx * dx + dy * dy) > reach) continue;
        if (fw_texel(v_uv, vec2(float(dx), float(dy))).a >= solidFrom) ring = 1.0;
      }
    }
  }
  vec4 top = base * v_colour;
  vec4 under = vec4(u_outlineColour.rgb, u_outlineColour.a * ring * v_colour.a);
  // The image over its outline, in straight alpha.
  float a = top.a + under.a * (1.0 - top.a);
  vec3 rgb = a > 0.0 ? (top.rgb * top.a + under.rgb * under.a * (1.0 - top.a)) / a : vec3(0.0);
  fw_fragColour = vec4(rgb, a);
}
)";

constexpr std::string_view kSolid = R"(
uniform vec4 u_colour;
void main() {
  float a = fw_sample(v_uv).a * v_colour.a * u_colour.a;
  fw_fragColour = vec4(u_colour.rgb, a);
}
)";

constexpr std::string_view kFlash = R"(
uniform vec4 u_colour;
uniform float u_amount;
void main() {
  vec4 t = fw_sample(v_uv) * v_colour;
  fw_fragColour = vec4(mix(t.rgb, u_colour.rgb, clamp(u_amount, 0.0, 1.0)), t.a);
}
)";

}  // namespace

// The table is static, so the returned pointer stays valid after the call.
const BuiltinShader* builtinShaders(int& count) {
  static const BuiltinShader kAll[] = {
      {kShaderDefault, "default", defaultFragmentBody(), ""},
      {kShaderOutline, "outline", kOutline, "u_thickness"},
      {kShaderSolid, "solid", kSolid, ""},
      {kShaderFlash, "flash", kFlash, ""},
  };
  count = static_cast<int>(sizeof(kAll) / sizeof(kAll[0]));
  return kAll;
}

}  // namespace fw::gfx
