#pragma once
// The engine's own effects, built when the renderer starts. Each is an ordinary shader
// (shader_set(kShaderOutline) ...), with helpers in draw.hpp that set it and its uniforms.
//
//  kShaderOutline  the image plus an outline around its solid pixels
//                    u_thickness      float, texels (0 draws the plain image; at most 8)
//                    u_outlineColour  vec4 rgba 0..1 (its alpha is the outline's alpha)
//                    u_tolerance      float 0..1: pixels whose alpha reaches it count as solid
//                  Quads grow by the thickness, so the outline may reach past the image.
//  kShaderSolid    every pixel of the image in one colour, keeping its alpha (silhouettes)
//                    u_colour         vec4 rgba 0..1
//  kShaderFlash    the image mixed toward a colour (hit flashes)
//                    u_colour         vec4 rgba 0..1;  u_amount  float 0..1
#include <string_view>

namespace fw {

inline constexpr int kShaderDefault = 0;
inline constexpr int kShaderOutline = 1;
inline constexpr int kShaderSolid = 2;
inline constexpr int kShaderFlash = 3;

namespace gfx {

struct BuiltinShader {
  int id;
  std::string_view name;
  std::string_view fragment;
  std::string_view marginUniform;  // "" when quads keep their size
};

// In id order, starting with the default shader.
const BuiltinShader* builtinShaders(int& count);

}  // namespace gfx
}  // namespace fw
