#pragma once
// Small value types shared by the drawing layer's parts.
#include <array>
#include <cstdint>

#include "engine/sprites/colour.hpp"

namespace fw {

// A texture and the part of it that an image occupies (atlas frame, surface, glyph page),
// in texture coordinates 0..1. What sprite_get_texture / surface_get_texture answer.
struct TextureRef {
  int texture = -1;  // -1: none (untextured drawing)
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  int width = 0, height = 0;  // size of the part in texels
  bool valid() const { return texture >= 0; }
  friend bool operator==(const TextureRef&, const TextureRef&) = default;
};

// Primitive kinds of draw_primitive_begin and vertex_submit.
enum PrimitiveKind : int {
  pr_pointlist = 1,
  pr_linelist = 2,
  pr_linestrip = 3,
  pr_trianglelist = 4,
  pr_trianglestrip = 5,
  pr_trianglefan = 6,
};

// Blend modes of gpu_set_blendmode.
enum BlendMode : int {
  bm_normal = 0,    // ordinary alpha blending
  bm_add = 1,       // adds the source, weighted by its alpha (glows, lights)
  bm_max = 2,       // brightens toward the source: dst + src*alpha*(1 - dst)
  bm_subtract = 3,  // takes the source, weighted by its alpha, away from what lies beneath
  bm_multiply = 4,  // darkens by the source colour where the source is opaque
};

// Blend factors of gpu_set_blendmode_ext and _ext_sepalpha.
enum BlendFactor : int {
  bm_zero = 1,
  bm_one,
  bm_src_colour,
  bm_inv_src_colour,
  bm_src_alpha,
  bm_inv_src_alpha,
  bm_dest_alpha,
  bm_inv_dest_alpha,
  bm_dest_colour,
  bm_inv_dest_colour,
  bm_src_alpha_sat,
};

namespace gfx {

// One GL blend set-up: equations and the four factors (GL enums).
struct BlendState {
  std::uint32_t equationRgb = 0x8006, equationAlpha = 0x8006;  // GL_FUNC_ADD
  std::uint32_t srcRgb = 0x0302, dstRgb = 0x0303;              // GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA
  std::uint32_t srcAlpha = 1, dstAlpha = 0x0303;               // GL_ONE, GL_ONE_MINUS_SRC_ALPHA
  friend bool operator==(const BlendState&, const BlendState&) = default;
};

BlendState blendFor(BlendMode mode);
// -1 factors leave the alpha factors as the colour ones.
BlendState blendForFactors(BlendFactor src, BlendFactor dst, int srcAlpha = -1, int dstAlpha = -1);

// Column-major 4x4 matrix, the layout glUniformMatrix4fv takes.
using Mat4 = std::array<float, 16>;

// Maps the rectangle (x, y, w, h) of world space onto the whole target, rotated by `angle`
// degrees about its centre. `yUp` is for the window's own framebuffer, whose rows run
// bottom-up; surfaces keep row 0 at the top so that they read back and sample upright.
Mat4 orthoProjection(double x, double y, double w, double h, double angle, bool yUp);

// Straight RGBA bytes in one word, red in the lowest byte (the vertex colour layout).
inline std::uint32_t packColour(Colour c, double alpha) {
  const Rgba p = rgbaOf(c, alpha);
  return std::uint32_t(p.r) | (std::uint32_t(p.g) << 8) | (std::uint32_t(p.b) << 16) | (std::uint32_t(p.a) << 24);
}

}  // namespace gfx
}  // namespace fw
